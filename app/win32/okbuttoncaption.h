#pragma once

#include <windows.h>

// While it lives, the message boxes that the thread opens bear 确定 on their OK
// button on every Windows: the system's own box names its button in the
// language of the system's resources, which an English Windows (or Wine in an
// English locale) gives as "OK" whatever language the thread asks for.
class OkButtonCaption
{
public:
    OkButtonCaption();
    ~OkButtonCaption();
    OkButtonCaption(const OkButtonCaption&) = delete;
    OkButtonCaption& operator=(const OkButtonCaption&) = delete;

private:
    static LRESULT CALLBACK OnWindowEvent(int code, WPARAM wParam, LPARAM lParam);

    HHOOK m_hook;
};
