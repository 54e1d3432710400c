// The floor: one window of Tovarel's size showing one label, and nothing else.
// An argument replaces the label's text (measure.py shows Chinese text with it
// too, to tell the cost of a CJK font from the rest of the program).

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    QLabel label(argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("Tovarel"));
    label.setFixedSize(792, 565);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.show();

    return application.exec();
}
