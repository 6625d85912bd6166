#!/usr/bin/env python3
"""Writes the fuzzer's seed files: valid syndicate files of several shapes,
spelt out byte by byte from the file layout. Their gambles use the plug-in
name "Lotto.dll", which the fuzzer's games folder provides."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FILE_ID = b"7FA4FE60-9DB1-11D6-A184-E1BB2F5AD22D"


def text(s: bytes) -> bytes:
    return struct.pack("<i", len(s) + 1) + (s + b"\0" if s else b"")


def member(number, details, plays=0, joined=45000.0, credit=0, leaving=0, suspended=0):
    body = b"".join(d + b"\r\n" for d in details)
    return (b"\x01" + text(body) + struct.pack("<iidqBB", number, plays, joined, credit, leaving, suspended))


def gamble(name, players, stake=50000, from_cash=0, created=45296.5, blob=b"\x01\x02\x03", plugin=b"Lotto.dll",
           purchase=0.0, confirmed=0.0, status=0, caps=0x17):
    return (b"\x01" + text(plugin) + text(name) + struct.pack("<I", len(players)) +
            b"".join(struct.pack("<i", p) for p in players) +
            struct.pack("<qqdddBB", stake, from_cash, created, purchase, confirmed, status, caps) +
            struct.pack("<i", len(blob)) + blob)


def syndicate(history, members, gambles, name=b"Club", cash=0, next_number=1, sort=b"\x02\x01\x01\x01"):
    head = text(FILE_ID) + b"\x01" + b"\0" * 20 + struct.pack("<d", 45296.5)
    body = text(b"".join(h + b"\r\n" for h in history))
    for t in (name, b"Jo", b"Bloggs", b"Share alike."):
        body += text(t)
    body += struct.pack("<qid", cash, next_number, 45296.5) + sort
    body += struct.pack("<I", len(members)) + b"".join(members)
    body += struct.pack("<I", len(gambles)) + b"".join(gambles)
    return head + body


ten = lambda first, last: [first, last] + [b""] * 8

seeds = {
    "empty.syn": syndicate([b"05/01/2024 12:00:00 - Syndicate 'Club' created."], [], []),
    "example.syn": syndicate(
        [b"05/01/2024 12:00:00 - Syndicate 'Club' created."],
        [member(12, ten(b"Ann", b"Lee"), plays=1, joined=45296.0, credit=50000)],
        [gamble(b"G", [12, 13])], cash=18000, next_number=13),
    "several.syn": syndicate(
        [b"01/01/2023 09:30:00 - Syndicate 'Club' created.", b"02/01/2023 - Paid in.",
         b"not a dated line", b"05/01/2024 12:00:00 - Member 'Bo Day'(2), joined the syndicate."],
        [member(1, ten(b"Ann", b"Lee") , plays=2, credit=125000),
         member(2, [b"Bo", b"Day", b"0", b"07700 900123", b"bo@example.org", b"1 High St", b"Town", b"County",
                    b"AB1 2CD", b"first", b"second"], credit=-5000, suspended=1),
         member(-1, ten(b"Cy", b"zed"), leaving=1, suspended=1),
         member(7, ten(b"\xa3", b"\x80"), plays=1, credit=10)],
        [gamble(b"Two", [1, 7], stake=25000, from_cash=-100, blob=bytes(range(40)), status=0x25),
         gamble(b"Empty", [], stake=0, from_cash=30000, blob=b""),
         gamble(b"Third", [1], created=45300.25, purchase=45301.0, confirmed=45301.5, blob=b"\xff" * 7)],
        cash=-3, next_number=8, sort=b"\x05\x03\x00\x01"),
}

os.makedirs(os.path.join(HERE, "corpus"), exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(HERE, "corpus", name), "wb") as f:
        f.write(data)
