# Loaded into gdb by scripts/soak-frontends: counts the figures a running
# linefigs draws (a breakpoint where each begins) and, while the program is
# held there, samples what it holds at the figures asked for; after the last
# one gdb lets go of it. Settings come from the environment:
#   SOAK_PID      the program's pid
#   SOAK_FIGURES  the last figure to sample
#   SOAK_SAMPLES  the figures to sample at, comma-separated
#   SOAK_OUT      where the samples go, one line each
import os
import subprocess
import time

import gdb

pid = int(os.environ["SOAK_PID"])
last = int(os.environ["SOAK_FIGURES"])
wanted = {int(n) for n in os.environ["SOAK_SAMPLES"].split(",")}
out = open(os.environ["SOAK_OUT"], "w")
started = time.monotonic()

X_COUNTS = ("windows", "GCs", "fonts", "pixmaps", "pictures", "glyphsets", "colormaps",
            "passive grabs", "cursors", "unknowns", "pixmap bytes")


def x_resources():
    """Every resource of every client but the server's own and xrestop's:
    on the private X server the soak runs, those are the program's."""
    text = subprocess.run(["xrestop", "-b", "-m", "1"], capture_output=True, text=True,
                          check=True).stdout
    totals = dict.fromkeys(X_COUNTS, 0)
    client = None
    for line in text.splitlines():
        if not line.startswith("\t"):
            client = {"name": line}
            continue
        key, _, value = line.strip().partition(":")
        client[key.strip()] = value.strip().lstrip("~")
        if key.strip() == "total bytes":
            if client.get("res_base") != "0" and " - xrestop (" not in client["name"]:
                for k in X_COUNTS:
                    totals[k] += int(client.get(k, "0"))
    return totals


def sample(figure):
    status = open(f"/proc/{pid}/status").read()
    rss = next(int(l.split()[1]) for l in status.splitlines() if l.startswith("VmRSS:"))
    fds = len(os.listdir(f"/proc/{pid}/fd"))
    maps = sum(1 for _ in open(f"/proc/{pid}/maps"))
    x = x_resources()
    fields = [f"figure={figure}", f"seconds={time.monotonic() - started:.1f}", f"rss_kb={rss}",
              f"fds={fds}", f"maps={maps}"]
    fields += [f"x_{k.replace(' ', '_')}={v}" for k, v in x.items()]
    out.write(" ".join(fields) + "\n")
    out.flush()


class FigureStart(gdb.Breakpoint):
    def __init__(self):
        super().__init__("linefigs::runFigure", internal=True)
        self.silent = True
        self.figures = 0

    def stop(self):
        self.figures += 1
        if self.figures in wanted:
            sample(self.figures)
        return self.figures >= last


FigureStart()
