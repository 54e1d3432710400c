"""What the end-to-end runs, the Windows and browser tests and the benchmarks
share: displays and buses, processes, X11, AT-SPI, speech, Chromium over
DevTools, waiting, reports. Imported as `from support import ...` with tests/
on PYTHONPATH."""
