#!/usr/bin/env python3
"""The requests of bench/network_road.sh sent by hand: for each scale, the
write requests of its records and a sequential read of its file, ten
scales at a time, one connection per scale, replies read as skapeth reads
them (pieces of 512 bytes)."""
import socket
import sys
from concurrent.futures import ThreadPoolExecutor


def bcd(number, size):
    return bytes.fromhex(str(number).rjust(size * 2, "0"))


def record(key):
    name = ("ART%d" % key).ljust(8).encode()
    body = bcd(key, 4) + b"\0\0" + name + bcd(key % 999, 3)
    return body[:4] + len(body).to_bytes(2, "big") + body[6:]


def exchange(connection, request):
    connection.sendall(request)
    reply = connection.recv(512)
    while len(reply) % 512 == 0 and reply:
        more = connection.recv(512)
        if not more:
            break
        reply += more
    return reply


def serve(scale, records):
    with socket.create_connection(("127.0.0.%d" % scale, 2000 + scale)) as connection:
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        for key in range(1, records + 1):
            if exchange(connection, b"\xf1\x25" + record(key)) != b"\x06":
                raise SystemExit("write refused")
        reply = exchange(connection, b"\xf7\x25\0\0\0\0")
        while reply[:1] != b"\xe2":
            reply = exchange(connection, b"\xf7\x25" + reply[:4])


def main():
    scales, records = int(sys.argv[1]), int(sys.argv[2])
    with ThreadPoolExecutor(max_workers=10) as pool:
        list(pool.map(lambda s: serve(s, records), range(1, scales + 1)))


main()
