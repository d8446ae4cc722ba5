#!/usr/bin/env python3
"""Compares the assistant's run report (tarnwick --report) with the table's results file.

usage: check-run-report.py REPORT.json RESULTS.jsonl GAMES PREFIX

The run must have been ended by a held mouse button after at least GAMES games, and the
assistant's games, tokens and best score must be the table's after as many games. The run
may end between the table's record of a game and the assistant's reading of its score
screen, so the table may have recorded one game more.
"""
import json
import sys

report = json.load(open(sys.argv[1]))
rows = [json.loads(line) for line in open(sys.argv[2]) if line.strip()]
games = int(sys.argv[3])
prefix = sys.argv[4]
problems = []
if report["end"] != "mouse button held":
    problems.append(f"the run ended by '{report['end']}', not by the held button")
counted = report["games"]
if counted < games:
    problems.append(f"the assistant counted {counted} games, {games} wanted")
if not 1 <= counted <= len(rows) or counted < len(rows) - 1:
    problems.append(f"the assistant counted {counted} games, the table recorded {len(rows)}")
row = rows[counted - 1] if 1 <= counted <= len(rows) else {"game": 0, "tokens": 0, "best": 0}
table = {"games": row["game"], "tokens": row["tokens"], "best": row["best"]}
for key in ("games", "tokens", "best"):
    if report[key] != table[key]:
        problems.append(f"{key}: the assistant counted {report[key]}, the table {table[key]}")
print(f"{prefix}: assistant {report['games']} games, {report['tokens']} tokens, best "
      f"{report['best']}; table after {table['games']} games: {table['tokens']} tokens, best "
      f"{table['best']} ({len(rows)} games recorded)")
if problems:
    print(f"{prefix}: FAILED: " + "; ".join(problems), file=sys.stderr)
    sys.exit(1)
