"""What the benchmarks print beside their figures: the machine they ran on,
how busy it was, and medians in milliseconds."""

import os
import statistics


def median_ms(seconds):
    return statistics.median(seconds) * 1000


def load_average():
    """Other work on the machine disturbs the timings: the 1, 5 and 15 minute load averages."""
    with open("/proc/loadavg") as loadavg:
        return " ".join(loadavg.read().split()[:3])


def machine():
    with open("/proc/cpuinfo") as cpuinfo:
        model = next((line.split(":", 1)[1].strip() for line in cpuinfo if line.startswith("model name")), "?")
    with open("/proc/meminfo") as meminfo:
        total_kib = int(meminfo.readline().split()[1])
    return f"{os.cpu_count()} cores, {model}, {total_kib / 1024 / 1024:.1f} GiB"
