"""libX11 through ctypes: just what a window manager would look at, and the
map events a benchmark times windows by."""

import ctypes
import ctypes.util
import select
import time

from support.processes import stop_process_group

Window = ctypes.c_ulong
Atom = ctypes.c_ulong

class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", Window),
        ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
        ("window", Window), ("message_type", Atom), ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XMapEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
        ("event", Window), ("window", Window), ("override_redirect", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xclient", XClientMessageEvent),
                ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


IS_VIEWABLE = 2
CLIENT_MESSAGE = 33
MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
REVERT_TO_PARENT = 2
# _MOTIF_WM_HINTS: its flags, then the functions a window manager should offer.
MWM_HINTS_FUNCTIONS = 1
MWM_FUNC_ALL, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 1, 8, 16, 32


def _load_xlib():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XDefaultRootWindow.restype = Window
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XInternAtom.restype = Atom
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                               ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
    lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
    lib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
        ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    lib.XFree.argtypes = [ctypes.c_void_p]
    lib.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(Window), ctypes.POINTER(ctypes.c_int)]
    lib.XSetInputFocus.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_ulong]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
    lib.XPending.argtypes = [ctypes.c_void_p]
    lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    lib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    lib.XGetAtomName.restype = ctypes.c_void_p
    lib.XGetAtomName.argtypes = [ctypes.c_void_p, Atom]
    lib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                          ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(Window)]
    return lib


class XDisplay:
    """One connection to the X server, for looking at top-level windows."""

    def __init__(self, name):
        self.lib = _load_xlib()
        # A failed request (a window that went away meanwhile) must not end the script.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._ignore_errors = handler_type(lambda _d, _e: 0)
        self.lib.XSetErrorHandler(self._ignore_errors)
        self.dpy = self.lib.XOpenDisplay(name.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open X display {name}")
        self.root = self.lib.XDefaultRootWindow(self.dpy)

    def close(self):
        if self.dpy:
            self.lib.XCloseDisplay(self.dpy)
            self.dpy = None

    def atom(self, name):
        return self.lib.XInternAtom(self.dpy, name.encode(), 0)

    def property(self, window, name):
        """The raw items of a window property: bytes for 8-bit data, a list of ints otherwise."""
        actual_type, actual_format = Atom(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = self.lib.XGetWindowProperty(
            self.dpy, window, self.atom(name), 0, 65536, 0, 0,  # AnyPropertyType
            ctypes.byref(actual_type), ctypes.byref(actual_format), ctypes.byref(count),
            ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        try:
            if actual_format.value == 8:
                return ctypes.string_at(data.value, count.value)
            if actual_format.value == 16:
                return list((ctypes.c_ushort * count.value).from_address(data.value))
            return list((ctypes.c_ulong * count.value).from_address(data.value))  # format 32 comes as longs
        finally:
            self.lib.XFree(data)

    def title(self, window):
        raw = self.property(window, "_NET_WM_NAME") or self.property(window, "WM_NAME") or b""
        return raw.decode("utf-8", "replace") if isinstance(raw, bytes) else ""

    def pid(self, window):
        value = self.property(window, "_NET_WM_PID")
        return value[0] if value else None

    def attributes(self, window):
        attrs = XWindowAttributes()
        if not self.lib.XGetWindowAttributes(self.dpy, window, ctypes.byref(attrs)):
            return None
        return attrs

    def top_levels(self):
        root, parent = Window(), Window()
        children, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        if not self.lib.XQueryTree(self.dpy, self.root, ctypes.byref(root), ctypes.byref(parent),
                                   ctypes.byref(children), ctypes.byref(count)):
            return []
        try:
            return [children[i] for i in range(count.value)]
        finally:
            if children:
                self.lib.XFree(children)

    def shown_windows(self, pid):
        """Mapped top-level windows of the process, as (window, title)."""
        found = []
        for window in self.top_levels():
            attrs = self.attributes(window)
            # Tooltips and popups bypass the window manager; they are no windows of their own.
            if (attrs and attrs.map_state == IS_VIEWABLE and not attrs.override_redirect
                    and self.pid(window) == pid):
                found.append((window, self.title(window)))
        return found

    def managed_windows(self, pid):
        """The client windows of the process that a window manager manages, as (window, title)."""
        clients = self.property(self.root, "_NET_CLIENT_LIST") or []
        return [(window, self.title(window)) for window in clients if self.pid(window) == pid]

    def on_root(self, window):
        """The top-left corner of a window's client area on the screen."""
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        self.lib.XTranslateCoordinates(self.dpy, window, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                       ctypes.byref(child))
        return x.value, y.value

    def atom_names(self, window, name):
        values = self.property(window, name) or []
        names = []
        for atom in values:
            raw = self.lib.XGetAtomName(self.dpy, atom)
            if raw:
                names.append(ctypes.string_at(raw).decode())
                self.lib.XFree(raw)
        return names

    def focus(self):
        window, revert = Window(), ctypes.c_int()
        self.lib.XGetInputFocus(self.dpy, ctypes.byref(window), ctypes.byref(revert))
        return window.value

    def give_focus(self, window):
        self.lib.XSetInputFocus(self.dpy, window, REVERT_TO_PARENT, 0)
        self.lib.XSync(self.dpy, 0)

    def request_close(self, window):
        """What a window manager's close box sends: WM_PROTOCOLS / WM_DELETE_WINDOW."""
        event = XEvent()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.atom("WM_PROTOCOLS")
        event.xclient.format = 32
        event.xclient.data[0] = self.atom("WM_DELETE_WINDOW")
        event.xclient.data[1] = 0  # CurrentTime
        self.lib.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(event))
        self.lib.XSync(self.dpy, 0)


class MapWatcher:
    """Watches the X server for top-level windows being mapped."""

    def __init__(self, display):
        self.x = XDisplay(display)
        self.x.lib.XSelectInput(self.x.dpy, self.x.root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x.lib.XSync(self.x.dpy, 0)
        self.fd = self.x.lib.XConnectionNumber(self.x.dpy)

    def close(self):
        self.x.close()

    def drain(self):
        event = XEvent()
        while self.x.lib.XPending(self.x.dpy):
            self.x.lib.XNextEvent(self.x.dpy, ctypes.byref(event))

    def wait_for_window(self, process, started, timeout=20):
        """The first window of the process that is mapped, and the seconds from started until then."""
        event = XEvent()
        deadline = started + timeout
        while True:
            while self.x.lib.XPending(self.x.dpy):
                self.x.lib.XNextEvent(self.x.dpy, ctypes.byref(event))
                if event.type == MAP_NOTIFY and event.xmap.event == self.x.root:
                    mapped = time.perf_counter()
                    if self.x.pid(event.xmap.window) == process.pid:
                        return event.xmap.window, mapped - started
            left = deadline - time.perf_counter()
            if left <= 0:
                stop_process_group(process)
                raise RuntimeError(f"{process.args[0]} showed no window within {timeout} s")
            select.select([self.fd], [], [], left)
