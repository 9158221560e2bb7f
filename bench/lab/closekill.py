#!/usr/bin/env python3
"""Checks that a prototype server ends a statement waiting for a lock when its client hangs up:
another connection holds J110 locked, our session's select waits, we close the socket, and the
waiting statement must leave MariaDB's process list within a few seconds.
Usage: closekill.py PORT SOCKET USER PASSWORD"""
import json, socket, subprocess, sys, time

port, sock_path, user, password = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]

def post(s, body):
    b = json.dumps(body).encode()
    s.sendall(b"POST /Velmorant/Server1 HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
              b"Content-Length: " + str(len(b)).encode() + b"\r\n\r\n" + b)

def waiting():
    out = subprocess.run(["mariadb", "--no-defaults", "-uroot", "-S", sock_path, "-N", "-B", "-e",
                          "select count(*) from information_schema.processlist "
                          "where info like 'select CURNUM from J110%'"],
                         capture_output=True, text=True).stdout
    return int(out.strip() or 0)

locker = subprocess.Popen(["mariadb", "--no-defaults", "-uroot", "-S", sock_path, "velmorant", "-e",
                           "lock tables J110 write; select sleep(15);"])
time.sleep(1)
s = socket.create_connection(("127.0.0.1", int(port)))
post(s, {"op": "open", "user": user, "password": password, "client": "closekill"})
answer = s.recv(65536).decode()
session = json.loads(answer.split("\r\n\r\n", 1)[1])["session"]
post(s, {"op": "exec", "session": session, "sql": "select CURNUM from J110 where TAKCDE = 'BX'"})
time.sleep(1)
before = waiting()
s.close()
t0 = time.time()
while waiting() and time.time() - t0 < 5:
    time.sleep(0.05)
after = waiting()
print(f"waiting statements before the hang-up: {before}, after: {after}, "
      f"gone in {time.time() - t0:.2f} s")
locker.kill()
sys.exit(0 if before == 1 and after == 0 else 1)
