/*
 * Reads each message box that opens on the test's thread and then closes it. The constructor
 * starts a 20 ms thread timer and makes this object the one the static callback reaches; the
 * destructor stops the timer and clears that pointer. On each tick, CloseOpenBox looks for a
 * visible dialog owned by m_owner and records its caption, prompt, icon, the owner's enabled
 * state, the six fields' texts and its visible buttons. It then clicks the last of those buttons.
 */
#include "messageboxcloser.h"

#include "windowdriver.h"

namespace {

// The closer that timer ticks reach; a later constructor replaces it, and any destructor sets it
// back to null.
MessageBoxCloser* g_activeCloser = nullptr;

constexpr int kPromptId = 0xFFFF; // the box's text, a static without an id of its own
constexpr int kIconId = 0x14;     // the box's icon, hidden when it shows none

bool HasClass(HWND window, const wchar_t* className)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return lstrcmpiW(name, className) == 0;
}

struct BoxSearch {
    HWND owner;
    HWND found;
};

// An EnumThreadWindows callback, with the calling convention that 32-bit Windows calls it with.
BOOL CALLBACK StopAtOpenBox(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<BoxSearch*>(context);
    // "#32770" is the system dialog class that MessageBox windows use; a match must also be
    // visible and owned by the window under test.
    if (HasClass(window, L"#32770") && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == search->owner) {
        search->found = window;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

HWND FindOpenBox(HWND owner)
{
    BoxSearch search{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &StopAtOpenBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace

MessageBoxCloser::MessageBoxCloser(HWND owner, std::array<HWND, 6> fields)
    : m_owner(owner)
    , m_fields(fields)
    , m_timer(SetTimer(nullptr, 0, 20, &OnTimer))
{
    g_activeCloser = this;
}

MessageBoxCloser::~MessageBoxCloser()
{
    KillTimer(nullptr, m_timer);
    g_activeCloser = nullptr;
}

void CALLBACK MessageBoxCloser::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_activeCloser)
        g_activeCloser->CloseOpenBox();
}

void MessageBoxCloser::CloseOpenBox()
{
    const HWND box = FindOpenBox(m_owner);
    if (!box)
        return;
    SeenMessageBox seen;
    seen.caption = WindowText(box);
    seen.prompt = WindowText(GetDlgItem(box, kPromptId));
    const HWND icon = GetDlgItem(box, kIconId);
    seen.hasIcon = icon && IsWindowVisible(icon);
    seen.ownerDisabled = !IsWindowEnabled(m_owner);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        seen.fieldsMeanwhile[i] = WindowText(m_fields[i]);
    HWND button = nullptr;
    // Collects the visible buttons in child order; button ends as the last one, so a box with a
    // single OK button has that button pressed.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (HasClass(child, L"Button") && IsWindowVisible(child)) {
            seen.buttons.push_back(WindowText(child));
            button = child;
        }
    }
    m_seen.push_back(std::move(seen));
    // A box without a visible button is ended as if OK had been chosen.
    if (button)
        SendMessageW(button, BM_CLICK, 0, 0);
    else
        EndDialog(box, IDOK);
}
