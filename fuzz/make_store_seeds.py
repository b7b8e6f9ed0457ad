#!/usr/bin/env python3
"""Writes the store harness's seeds into fuzz/corpus/store: small saves (512-byte pages) in the
store's own layout, one from a newer version, one of another program, one spanning several
pages, and one left with a hot journal by a transaction that died before its commit (the
harness reads the journal after the marker NUL "JOURNAL" NUL)."""
import os
import sqlite3
import subprocess
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "store")
SCHEMA = ("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
          " int_value INTEGER, text_value TEXT) WITHOUT ROWID;")
ROWS = [("Consumables", 0, 120, None), ("PlayerName", 1, None, "Ace"), ("Difficutly", 1, None, "RANKED"),
        ("BestScoreRANKED", 0, 4200, None), ("SoundSetUp", 0, 1, None),
        ("SelectedPlayer_Name", 1, None, "Plain"), ("too big", 0, 1099511627776, None), ("odd", 7, 1, "x")]


def make(name, rows, version=1, app=1347179595):
    path = os.path.join(OUT, name)
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("PRAGMA page_size=512")
    db.execute("PRAGMA journal_mode=DELETE")
    db.executescript(SCHEMA)
    db.execute("PRAGMA application_id=%d" % app)
    db.execute("PRAGMA user_version=%d" % version)
    db.executemany("INSERT INTO kv VALUES(?,?,?,?)", rows)
    db.commit()
    db.close()
    return path


def main():
    os.makedirs(OUT, exist_ok=True)
    make("save.db", ROWS)
    make("newer.db", ROWS[:2], version=9)
    make("foreign.db", [], app=1234)
    make("pages.db", [("key%03d" % i, 1, None, "v" * (i % 50)) for i in range(120)])
    base = make("base.db", ROWS)
    dying = ("import os, sqlite3, sys\n"
             "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
             "db.execute('PRAGMA cache_size=1')\n"
             "db.execute('BEGIN')\n"
             "for i in range(60): db.execute('INSERT INTO kv VALUES(?,?,?,?)', ('new%d' % i, 1, None, 'w' * 40))\n"
             "os._exit(0)\n")
    subprocess.run([sys.executable, "-c", dying, base], check=True)
    with open(base, "rb") as f:
        data = f.read()
    journal = b""
    if os.path.exists(base + "-journal"):
        with open(base + "-journal", "rb") as f:
            journal = f.read()
        os.remove(base + "-journal")
    os.remove(base)
    with open(os.path.join(OUT, "hot-journal.db"), "wb") as f:
        f.write(data + b"\0JOURNAL\0" + journal)


if __name__ == "__main__":
    main()
