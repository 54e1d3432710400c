"""Reading Tovarel's window through the accessibility bus (pyatspi)."""

import os

from support.report import CheckFailed

WINDOW_TITLE = "Tovarel"
FIELD_NAMES = ("a1", "b1", "c1", "a2", "b2", "c2")


class Accessibility:
    def __init__(self, desktop, pid):
        # pyatspi finds the buses through the environment when it is first imported.
        os.environ["DISPLAY"] = desktop.display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.bus_address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import pyatspi
        from gi.repository import Atspi
        Atspi.set_timeout(3000, 10000)
        self.pyatspi = pyatspi
        self.atspi = Atspi
        self.pid = pid

    def application(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.pid:
                # Fresh values on every read: nothing here runs an event loop that would
                # keep a cache up to date.
                app.set_cache_mask(self.atspi.Cache.NONE)
                return app
        return None

    def descendants(self, node):
        for child in node:
            if child is None:
                continue
            yield child
            yield from self.descendants(child)

    def window_named(self, title):
        app = self.application()
        if app is None:
            return None
        for top in app:
            if top is not None and top.name == title and top.getState().contains(self.pyatspi.STATE_SHOWING):
                return top
        return None

    def main_window(self):
        return self.window_named(WINDOW_TITLE)

    def fields(self, window):
        """The six coefficient fields, in the order a1 b1 c1 a2 b2 c2."""
        texts = [n for n in self.descendants(window) if n.getRole() == self.pyatspi.ROLE_TEXT]
        result = []
        for name in FIELD_NAMES:
            match = [n for n in texts if name in n.name]
            if len(match) != 1:
                raise CheckFailed(f"no single field whose accessible name holds {name!r} "
                                  f"(fields: {[n.name for n in texts]})")
            result.append(match[0])
        return result

    def result_labels(self, window):
        """Label7 (X) and Label8 (Y): the labels whose description says which value they show."""
        labels = [n for n in self.descendants(window) if n.getRole() == self.pyatspi.ROLE_LABEL]
        found = []
        for unknown, other in (("X", "Y"), ("Y", "X")):
            match = [n for n in labels if unknown in n.description and other not in n.description]
            if len(match) != 1:
                raise CheckFailed(f"no single label described as showing {unknown} "
                                  f"(labels: {[(n.name, n.description) for n in labels]})")
            found.append(match[0])
        return found

    @staticmethod
    def shown(label):
        """What a result label shows: its name, unless it is named after what it stands for."""
        return "" if label.name == label.description else label.name

    def results(self, labels):
        return [self.shown(label) for label in labels]

    def button(self, window, caption):
        for node in self.descendants(window):
            if node.getRole() == self.pyatspi.ROLE_PUSH_BUTTON and node.name == caption:
                return node
        raise CheckFailed(f"no button {caption!r}")

    def reading_order(self, window):
        """What a screen reader reads walking the window: the nodes that show."""
        return [node.name for node in self.descendants(window)
                if node.getState().contains(self.pyatspi.STATE_SHOWING)]

    def listen(self, event_type):
        """Collects the events of a type, as the source's (description, name), until stopped."""
        seen = []

        def on_event(event):
            try:
                seen.append((event.source.description, event.source.name))
            except Exception:  # noqa: BLE001  a source gone meanwhile tells nothing
                pass

        self.pyatspi.Registry.registerEventListener(on_event, event_type)
        return seen, lambda: self.pyatspi.Registry.deregisterEventListener(on_event, event_type)

    @staticmethod
    def pump_events():
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def focused(self, node):
        return node.getState().contains(self.pyatspi.STATE_FOCUSED)

    @staticmethod
    def text_of(field):
        text = field.queryText()
        return text.getText(0, text.characterCount)

    def centre(self, node):
        box = node.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return box.x + box.width // 2, box.y + box.height // 2
