#!/usr/bin/python3
"""A mock OAuth 2.0 authorization server for the tests, on loopback only.

GET  /authorize  checks the client id, the PKCE challenge (S256), the state
                 and a loopback redirect, and answers with a consent form.
POST /consent    (the form) redirects to the client's loopback address with
                 a code and the state, or with error=access_denied.
POST /token      exchanges a code (checking the verifier against the
                 challenge, the redirect and the client id) or a refresh
                 token for an access token that expires after --lifetime
                 seconds.
POST /devicecode starts a sign-in with a code (RFC 8628): a device code, a
                 user code and the address /device.
POST /device     (the user at /device) allows the user code, or with
                 consent=no declines it.
POST /revoke     revokes a refresh token (and its access tokens).
POST /revoke-access  revokes one access token alone.
GET  /check      200 when ?token= is a live access token: what the test
                 SMTP server asks.

A hostile service, for the tests of what the client takes:
POST /hostile    path=/token or /devicecode, kind= and value= make every
                 later answer there one of:
                   redirect   a 307 to the address in value
                   huge       a JSON answer that never ends (value MB at
                              most), without a length
                   announced  the same, its header announcing 1.5 GB
                   merge      the usual answer with value's JSON object
                              merged in (a null removes the key)
                   clear      the usual answer again
GET  /sent       {"sent": bytes of the last huge answer written before the
                 client stopped reading, "whole": whether it was all sent}

Prints "PORT <n>" once it listens; stops when its standard input closes.
"""
import argparse
import base64
import hashlib
import json
import secrets
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

codes = {}     # code -> (challenge, redirect, client)
pending = {}   # request id -> (redirect, state, challenge, client)
access = {}    # access token -> (refresh token, expiry)
refresh = {}   # refresh token -> live
devices = {}   # device code -> [user code, "pending" | "allowed" | "declined"]
lock = threading.Lock()
hostile = {}   # path -> (kind, value)
huge = {"sent": 0, "whole": False}


def challenge_of(verifier):
    return base64.urlsafe_b64encode(hashlib.sha256(verifier.encode()).digest()).rstrip(b"=").decode()


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, code, body, kind="application/json", headers=()):
        data = body.encode() if isinstance(body, str) else body
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)

    def error(self, code, what):
        self.reply(code, json.dumps({"error": what}))

    def answer(self, path, body):
        kind, value = hostile.get(path, ("clear", ""))
        if kind == "merge":
            for key, item in json.loads(value).items():
                if item is None:
                    body.pop(key, None)
                else:
                    body[key] = item
        return self.reply(200, json.dumps(body))

    def misbehave(self, path):
        """Answers as the hostile service set for path does; False when it is not set."""
        kind, value = hostile.get(path, ("clear", ""))
        if kind == "redirect":
            self.reply(307, "", "text/plain", [("Location", value)])
            return True
        if kind in ("huge", "announced"):
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            if kind == "announced":
                self.send_header("Content-Length", str(1536 * 1024 * 1024))
            self.send_header("Connection", "close")
            self.end_headers()
            chunk = b"A" * (1024 * 1024)
            with lock:
                huge.update(sent=0, whole=False)
            try:
                self.wfile.write(b'{"access_token":"')
                for _ in range(int(value)):
                    self.wfile.write(chunk)
                    with lock:
                        huge["sent"] += len(chunk)
                self.wfile.write(b'","expires_in":3600}')
                with lock:
                    huge["whole"] = True
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
            return True
        return False

    def form(self):
        length = int(self.headers.get("Content-Length", "0"))
        return dict(urllib.parse.parse_qsl(self.rfile.read(length).decode()))

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        if url.path == "/authorize":
            redirect = query.get("redirect_uri", "")
            host = urllib.parse.urlsplit(redirect).hostname
            if query.get("client_id") != args.client_id:
                return self.error(400, "unauthorized_client")
            if query.get("response_type") != "code" or query.get("code_challenge_method") != "S256" \
                    or len(query.get("code_challenge", "")) != 43 or not query.get("state"):
                return self.error(400, "invalid_request")
            if not redirect.startswith("http://") or host not in ("127.0.0.1", "localhost", "::1"):
                return self.error(400, "invalid_redirect")
            if query.get("scope", "").split() != args.scope.split():
                return self.error(400, "invalid_scope")
            request = secrets.token_urlsafe(8)
            with lock:
                pending[request] = (redirect, query["state"], query["code_challenge"], query["client_id"])
            return self.reply(200, "<form method=post action=/consent><input name=request value=%s>"
                                   "<button name=consent value=yes>Allow</button></form>" % request, "text/html")
        if url.path == "/sent":
            with lock:
                return self.reply(200, json.dumps(huge))
        if url.path == "/check":
            with lock:
                live = access.get(query.get("token", ""))
                ok = live is not None and live[1] > time.time() and refresh.get(live[0], False)
            return self.reply(200 if ok else 401, "ok" if ok else "no", "text/plain")
        return self.error(404, "not_found")

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        form = self.form()
        if url.path == "/hostile":
            with lock:
                hostile[form.get("path", "")] = (form.get("kind", "clear"), form.get("value", ""))
            return self.reply(200, "{}")
        if url.path in ("/token", "/devicecode") and self.misbehave(url.path):
            return
        if url.path == "/consent":
            with lock:
                redirect, state, challenge, client = pending.pop(form.get("request", ""), (None,) * 4)
            if redirect is None:
                return self.error(400, "invalid_request")
            if form.get("consent") != "yes":
                target = redirect + "?" + urllib.parse.urlencode({"error": "access_denied", "state": state})
            else:
                code = secrets.token_urlsafe(16)
                with lock:
                    codes[code] = (challenge, redirect, client)
                target = redirect + "?" + urllib.parse.urlencode({"code": code, "state": state})
            return self.reply(302, "", "text/plain", [("Location", target)])
        if url.path == "/devicecode":
            if form.get("client_id") != args.client_id:
                return self.error(400, "unauthorized_client")
            if form.get("scope", "").split() != args.scope.split():
                return self.error(400, "invalid_scope")
            device, user = secrets.token_urlsafe(16), secrets.token_hex(4).upper()
            with lock:
                devices[device] = [user, "pending"]
            return self.answer("/devicecode", {"device_code": device, "user_code": user,
                                               "verification_uri": "http://127.0.0.1:%d/device" % self.server.server_address[1],
                                               "expires_in": 900, "interval": 1})
        if url.path == "/device":
            with lock:
                for entry in devices.values():
                    if entry[0] == form.get("user_code") and entry[1] == "pending":
                        entry[1] = "allowed" if form.get("consent", "yes") == "yes" else "declined"
                        return self.reply(200, "{}")
            return self.error(400, "invalid_code")
        if url.path == "/token":
            if form.get("grant_type") == "urn:ietf:params:oauth:grant-type:device_code":
                with lock:
                    entry = devices.get(form.get("device_code", ""))
                if entry is None or form.get("client_id") != args.client_id:
                    return self.error(400, "invalid_grant")
                if entry[1] == "pending":
                    return self.error(400, "authorization_pending")
                if entry[1] == "declined":
                    return self.error(400, "access_denied")
                with lock:
                    del devices[form.get("device_code")]
                token = secrets.token_urlsafe(24)
                with lock:
                    refresh[token] = True
            elif form.get("grant_type") == "authorization_code":
                with lock:
                    challenge, redirect, client = codes.pop(form.get("code", ""), (None,) * 3)
                if challenge is None or form.get("client_id") != client or form.get("redirect_uri") != redirect:
                    return self.error(400, "invalid_grant")
                if challenge_of(form.get("code_verifier", "")) != challenge:
                    return self.error(400, "invalid_grant")
                token = secrets.token_urlsafe(24)
                with lock:
                    refresh[token] = True
            elif form.get("grant_type") == "refresh_token":
                token = form.get("refresh_token", "")
                with lock:
                    live = refresh.get(token, False)
                if not live or form.get("client_id") != args.client_id:
                    return self.error(400, "invalid_grant")
            else:
                return self.error(400, "unsupported_grant_type")
            new = secrets.token_urlsafe(24)
            with lock:
                access[new] = (token, time.time() + args.lifetime)
            return self.answer("/token", {"access_token": new, "token_type": "Bearer",
                                          "expires_in": args.lifetime, "refresh_token": token,
                                          "scope": args.scope})
        if url.path == "/revoke-access":
            with lock:
                access.pop(form.get("token", ""), None)
            return self.reply(200, "{}")
        if url.path == "/revoke":
            with lock:
                refresh[form.get("token", "")] = False
            return self.reply(200, "{}")
        return self.error(404, "not_found")


parser = argparse.ArgumentParser()
parser.add_argument("--client-id", required=True)
parser.add_argument("--scope", default="https://outlook.office.com/SMTP.Send offline_access")
parser.add_argument("--lifetime", type=int, default=3600, help="seconds an access token lives")
args = parser.parse_args()

server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
threading.Thread(target=server.serve_forever, daemon=True).start()
print("PORT %d" % server.server_address[1], flush=True)
sys.stdin.read()
server.shutdown()
