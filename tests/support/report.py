"""One line per check, PASS or FAIL, and the counts at the end."""


class CheckFailed(Exception):
    """What the run needs is not there: what comes after it cannot be checked."""


class RequirementFailed(CheckFailed):
    """A required check failed, and its FAIL line is printed."""


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what, detail=""):
        if ok:
            self.passed += 1
            print(f"PASS  {what}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL  {what}" + (f": {detail}" if detail else ""), flush=True)
        return ok

    def require(self, ok, what, detail=""):
        if not self.check(ok, what, detail):
            raise RequirementFailed(what)

