#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 Sonorel developers <developers@sonorel.org>
"""Fails when a text the user reads is missing from a translation or left unfinished.

    check-translations.py [--update] LUPDATE SOURCE_ROOT TS_FILE...

lupdate extracts every tr() text from the folders with user-facing code into a scratch file,
and the tables' texts marked SONOREL_TEXT(context, text) (temperaments, timbres, string sets);
each .ts must hold every one of them, translated and finished, and hold no text the code no
longer has. A translation must keep the %1 ... %9 markers of its source.
With --update, lupdate brings the .ts files up to date instead (new texts unfinished, texts the
code no longer has dropped), for a translator to finish."""
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

FOLDERS = ("src/shell", "src/settings", "src/display", "src/help", "src/capture", "src/tuning")
OPTIONS = ("-silent", "-locations", "none", "-no-obsolete", "-tr-function-alias", "QT_TRANSLATE_NOOP+=SONOREL_TEXT")


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"))] = message.find("translation")
    return found


def main():
    args = sys.argv[1:]
    update = args[:1] == ["--update"]
    lupdate, root, *ts_files = args[1:] if update else args
    sources = [str(Path(root) / f) for f in FOLDERS]
    if update:
        subprocess.run([lupdate, *OPTIONS, *sources, "-ts", *ts_files], check=True)
        return
    with tempfile.TemporaryDirectory() as scratch:
        extracted = Path(scratch) / "sources.ts"
        subprocess.run([lupdate, *OPTIONS, *sources, "-ts", str(extracted)],
                       check=True, stderr=subprocess.DEVNULL)
        wanted = messages(extracted)
    problems = []
    for ts in ts_files:
        have = messages(ts)
        for key in sorted(wanted.keys() - have.keys()):
            problems.append("%s: missing [%s] %r" % (ts, *key))
        for key in sorted(have.keys() - wanted.keys()):
            problems.append("%s: no longer in the code [%s] %r" % (ts, *key))
        for key, translation in have.items():
            if key not in wanted:
                continue
            if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete") \
                    or not (translation.text or "").strip():
                problems.append("%s: unfinished [%s] %r" % (ts, *key))
            elif sorted(re.findall(r"%\d", key[1])) != sorted(re.findall(r"%\d", translation.text)):
                problems.append("%s: the markers differ [%s] %r -> %r" % (ts, *key, translation.text))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("%d texts, translated in %d languages" % (len(wanted), len(ts_files)))


if __name__ == "__main__":
    main()
