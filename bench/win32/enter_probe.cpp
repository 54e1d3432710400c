// Enter in Text6 until both result labels read the solution, timed under Wine.
// measure.py runs it in two ways:
//
//   enter_probe enter N         from outside Tovarel's process: finds the running
//                               window, fills the fields by WM_SETTEXT, moves the
//                               focus to Text6, then N times sends the Enter key as
//                               real input (SendInput) and reads both labels by
//                               WM_GETTEXT until they show the solution
//   enter_probe in-process N    Tovarel's window built in this process, the Enter
//                               key posted to Text6 and the thread's queue run
//                               until both labels are set, then until painted;
//                               and the Enter character sent straight to Text6
//
// Prints one line per figure: a name, a tab, the times in milliseconds.

#include "applicationinfo.h"
#include "formlayout.h"
#include "formwindow.h"
#include "widetext.h"
#include "win32platform.h"

#include <objbase.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// 1 1 3 / 1 -1 1: X = 2, Y = 1. With c2 = 5 instead: X = 4, Y = -1.
constexpr std::array<const wchar_t*, 6> kSystem = {L"1", L"1", L"3", L"1", L"-1", L"1"};
constexpr std::wstring_view kSolvedX = L" 2";
constexpr std::wstring_view kSolvedY = L" 1";
constexpr int kWarmUpKeys = 3;
constexpr DWORD kQuietMs = 30; // Tovarel idle before each timed key

class Stopwatch
{
public:
    Stopwatch() { QueryPerformanceCounter(&m_start); }
    double Milliseconds() const
    {
        LARGE_INTEGER now{};
        LARGE_INTEGER frequency{};
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(now.QuadPart - m_start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_start{};
};

void PrintTimes(const char* name, const std::vector<double>& milliseconds)
{
    std::printf("%s\t", name);
    for (double value : milliseconds)
        std::printf(" %.4f", value);
    std::printf("\n");
}

// Tovarel's controls through their messages, which reach them from any process.
class ControlReader
{
public:
    explicit ControlReader(HWND window)
        : m_window(window)
    {
    }

    HWND Control(ControlId id) const { return GetDlgItem(m_window, FormWindow::ControlNumber(id)); }

    std::wstring Text(ControlId id) const
    {
        // WM_GETTEXT goes across processes, where GetWindowText would not ask the control.
        std::array<wchar_t, 64> text{};
        const auto copied =
            SendMessageW(Control(id), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        return std::wstring(text.data(), static_cast<std::size_t>(copied));
    }

    void SetText(ControlId id, const wchar_t* text) const
    {
        SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }

    bool Solved() const { return Text(ControlId::Label7) == kSolvedX && Text(ControlId::Label8) == kSolvedY; }

    bool ShowsAnotherSolution() const
    {
        const std::wstring x = Text(ControlId::Label7);
        return !x.empty() && x != kSolvedX;
    }

    HWND Focus() const
    {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(m_window, nullptr), &thread);
        return thread.hwndFocus;
    }

    HWND Handle() const { return m_window; }

private:
    HWND m_window;
};

void PressKey(WORD virtualKey)
{
    std::array<INPUT, 2> inputs{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

template <typename Condition>
bool WaitFor(Condition condition, DWORD timeoutMs = 5000)
{
    const Stopwatch watch;
    while (!condition()) {
        if (watch.Milliseconds() > timeoutMs)
            return false;
        Sleep(1);
    }
    return true;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "enter_probe: %s\n", what);
    return 1;
}

int TimeEnterFromOutside(int keys)
{
    const std::wstring caption = ToWide(kMainFormCaption);
    HWND found = nullptr;
    if (!WaitFor([&] { return (found = FindWindowW(nullptr, caption.c_str())) && IsWindowVisible(found); }, 20000))
        return Fail("no Tovarel window");
    const ControlReader window(found);
    for (std::size_t i = 0; i < kCoefficientFields.size(); ++i)
        window.SetText(kCoefficientFields[i], kSystem[i]);

    SetForegroundWindow(window.Handle());
    const HWND text6 = window.Control(ControlId::Text6);
    for (int tab = 0; tab < 8 && window.Focus() != text6; ++tab) {
        PressKey(VK_TAB);
        WaitFor([&] { return window.Focus() != nullptr; }, 500);
        Sleep(20);
    }
    if (window.Focus() != text6)
        return Fail("the focus does not reach Text6");

    std::vector<double> untilSolved;
    std::vector<double> idleReads;
    for (int key = 0; key < kWarmUpKeys + keys; ++key) {
        window.SetText(ControlId::Text6, L"5");
        PressKey(VK_RETURN);
        if (!WaitFor([&] { return window.ShowsAnotherSolution(); }))
            return Fail("c2 = 5 shows no solution");
        window.SetText(ControlId::Text6, L"1");
        Sleep(kQuietMs);

        const Stopwatch watch;
        PressKey(VK_RETURN);
        while (!window.Solved()) {
            if (watch.Milliseconds() > 5000)
                return Fail("Enter in Text6 shows no solution");
        }
        const double elapsed = watch.Milliseconds();

        const Stopwatch read;
        window.Solved();
        if (key >= kWarmUpKeys) {
            untilSolved.push_back(elapsed);
            idleReads.push_back(read.Milliseconds());
        }
    }
    PrintTimes("enter_until_both_labels_read", untilSolved);
    PrintTimes("one_read_of_both_labels", idleReads);
    return 0;
}

// Runs the thread's queue until it is empty.
void RunQueue(HWND window)
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DeliverMessage(window, message);
}

int TimeEnterInProcess(int keys)
{
    PreparePlatform(kApplicationInfo);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<double> untilSet;
    std::vector<double> untilPainted;
    std::vector<double> handlerAlone;
    {
        FormWindow form(kApplicationInfo);
        if (!form.Handle())
            return Fail("no window");
        form.Show();
        RunQueue(form.Handle());
        for (std::size_t i = 0; i < kCoefficientFields.size(); ++i)
            SetWindowTextW(form.ControlHandle(kCoefficientFields[i]), kSystem[i]);
        form.SetFocus(ControlId::Text6);
        const HWND text6 = form.ControlHandle(ControlId::Text6);
        const ControlReader reader(form.Handle());
        const auto solved = [&] { return reader.Solved(); };
        const auto pressEnter = [&] {
            PostMessageW(text6, WM_KEYDOWN, VK_RETURN, 0x001C0001); // repeat 1, scan code 0x1C
            PostMessageW(text6, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001u));
        };

        for (int key = 0; key < kWarmUpKeys + keys; ++key) {
            SetWindowTextW(text6, L"5");
            pressEnter();
            RunQueue(form.Handle());
            SetWindowTextW(text6, L"1");
            RunQueue(form.Handle());

            const Stopwatch watch;
            pressEnter();
            MSG message{};
            while (!solved() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DeliverMessage(form.Handle(), message);
            const double set = watch.Milliseconds();
            RunQueue(form.Handle()); // the labels' WM_PAINT comes once the queue holds nothing else
            const double painted = watch.Milliseconds();
            if (!solved())
                return Fail("Enter in Text6 shows no solution");

            // The handler alone: the character sent straight to Text6, past the
            // queue, the dialog manager and the key translation.
            SetWindowTextW(text6, L"5");
            SendMessageW(text6, WM_CHAR, VK_RETURN, 0x001C0001);
            RunQueue(form.Handle());
            SetWindowTextW(text6, L"1");
            RunQueue(form.Handle());
            const Stopwatch handler;
            SendMessageW(text6, WM_CHAR, VK_RETURN, 0x001C0001);
            const double handled = handler.Milliseconds();
            RunQueue(form.Handle());
            if (!solved())
                return Fail("WM_CHAR in Text6 shows no solution");
            if (key >= kWarmUpKeys) {
                untilSet.push_back(set);
                untilPainted.push_back(painted);
                handlerAlone.push_back(handled);
            }
        }
    }
    CoUninitialize();
    PrintTimes("in_process_until_both_labels_set", untilSet);
    PrintTimes("in_process_until_painted", untilPainted);
    PrintTimes("in_process_wm_char_handled", handlerAlone);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    const int keys = argc > 2 ? std::atoi(argv[2]) : 30;
    if (mode == "enter")
        return TimeEnterFromOutside(keys);
    if (mode == "in-process")
        return TimeEnterInProcess(keys);
    std::fprintf(stderr, "usage: enter_probe enter N | in-process N\n");
    return 2;
}
