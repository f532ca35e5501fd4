#!/usr/bin/python3
"""A local SMTP server for the tests: aiosmtpd with STARTTLS or implicit TLS,
sign-in with a password or with OAuth 2.0 bearer tokens (XOAUTH2,
OAUTHBEARER), and optional refusals. Prints "PORT <n>" once it listens, writes every
accepted message to the spool folder, and stops when its standard input closes.
"""
import argparse
import asyncio
import base64
import json
import logging
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import MISSING, AuthResult, LoginPassword


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Handler:
    def __init__(self, spool, refuse, delay, pipelining, user=b"", tokens=(), auth_log=None,
                 token_check=None, close_after_message=False):
        self.spool = spool
        self.refuse = set(refuse)
        self.delay = delay
        self.pipelining = pipelining
        self.count = 0
        self.user = user
        self.tokens = set(tokens)
        # Not auth_*: aiosmtpd offers every auth_ method as a mechanism.
        self.sign_in_log = auth_log
        self.token_check = token_check
        self.close_after_message = close_after_message

    def live(self, token):
        """A token the test's authorization server says is live now."""
        import urllib.parse
        import urllib.request
        try:
            url = self.token_check + "?token=" + urllib.parse.quote(token.decode())
            with urllib.request.urlopen(url, timeout=10) as answer:
                return answer.status == 200
        except Exception:
            return False

    async def auth_XOAUTH2(self, server, args):
        return await self.bearer(server, args, "XOAUTH2")

    async def auth_OAUTHBEARER(self, server, args):
        return await self.bearer(server, args, "OAUTHBEARER")

    async def bearer(self, server, args, mechanism):
        """Checks the user and the token of the initial response; a wrong
        one gets the error challenge, and the client's answer must be the
        mechanism's dummy (RFC 7628 3.2.3; XOAUTH2: an empty line)."""
        if len(args) < 2:
            await server.push("501 5.5.2 An initial response is required")
            return AuthResult(success=False, handled=True)
        try:
            fields = base64.b64decode(args[1], validate=True).split(b"\x01")
        except Exception:
            await server.push("501 5.5.2 Can't decode base64")
            return AuthResult(success=False, handled=True)
        if mechanism == "XOAUTH2":
            user = fields[0][len(b"user="):] if fields[0].startswith(b"user=") else None
        else:
            gs2 = fields[0].split(b",")
            user = gs2[1][2:].replace(b"=2C", b",").replace(b"=3D", b"=") if len(gs2) > 2 and gs2[1].startswith(b"a=") else None
        auth = [f for f in fields if f.startswith(b"auth=Bearer ")]
        token = auth[0][len(b"auth=Bearer "):] if auth else b""
        if self.sign_in_log:
            with open(self.sign_in_log, "ab") as log:
                log.write(mechanism.encode() + b" " + (user or b"") + b" " + token + b"\n")
        live = token in self.tokens
        if not live and self.token_check:
            live = await asyncio.get_running_loop().run_in_executor(None, self.live, token)
        if user == self.user and live:
            return AuthResult(success=True, handled=False)
        error = json.dumps({"status": "invalid_token", "schemes": "bearer",
                            "scope": "https://outlook.office.com/SMTP.Send"})
        answer = await server.challenge_auth(error)
        if answer is MISSING:
            return AuthResult(success=False, handled=True)
        if answer != (b"" if mechanism == "XOAUTH2" else b"\x01"):
            await server.push("501 5.5.2 Not the answer the mechanism asks for")
            return AuthResult(success=False, handled=True)
        return AuthResult(success=False, handled=False, message="535 5.7.3 Authentication unsuccessful")

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        if self.pipelining:
            # aiosmtpd reads commands in turn, so it can take them pipelined.
            responses.insert(len(responses) - 1, "250-PIPELINING")
        return responses

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refuse:
            return "550 5.1.1 <%s>: Recipient address rejected: User unknown" % address
        envelope.rcpt_tos.append(address)
        return "250 2.1.5 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        name = os.path.join(self.spool, "%06d.eml" % self.count)
        # Whole or not at all: readers may look at any moment.
        with open(name + ".part", "wb") as out:
            out.write(b"X-Envelope-From: " + envelope.mail_from.encode() + b"\n")
            for rcpt in envelope.rcpt_tos:
                out.write(b"X-Envelope-To: " + rcpt.encode() + b"\n")
            out.write(envelope.original_content)
        os.rename(name + ".part", name)
        if self.delay:
            # Kept, but the reply comes late: a slow server.
            await asyncio.sleep(self.delay)
        if self.close_after_message:
            # A server that lets each connection carry one message: the
            # client signs in again on a new one.
            asyncio.get_running_loop().call_later(0.2, server.transport.close)
        return "250 2.0.0 Message accepted"


def main():
    # Clients that give up on an untrusted certificate are expected here.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    warnings.simplefilter("ignore", DeprecationWarning)
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", choices=["plain", "starttls", "implicit"], default="plain")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--spool", required=True)
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--auth-log", help="append each sign-in's user and password here")
    parser.add_argument("--delay", type=float, default=0.0, help="seconds between keeping a message and replying")
    parser.add_argument("--pipelining", action="store_true", help="offer PIPELINING")
    parser.add_argument("--token", action="append", default=[],
                        help="an access token --user may sign in with; with any, only XOAUTH2 and OAUTHBEARER are offered")
    parser.add_argument("--passwords-only", action="store_true",
                        help="offer PLAIN and LOGIN alone, as a server without token sign-in does")
    parser.add_argument("--bearer-mechanism", action="append", default=[],
                        help="offer only these of XOAUTH2 and OAUTHBEARER (default both)")
    parser.add_argument("--token-check", help="an access token is live when this address answers 200 to ?token=")
    parser.add_argument("--close-after-message", action="store_true",
                        help="close each connection shortly after a message was accepted")
    args = parser.parse_args()

    context = None
    if args.mode != "plain":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        if args.auth_log and isinstance(auth_data, LoginPassword):
            with open(args.auth_log, "ab") as log:
                log.write(auth_data.login + b":" + auth_data.password + b"\n")
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == args.user.encode()
              and auth_data.password == args.password.encode())
        return AuthResult(success=ok, handled=False)

    kwargs = dict(hostname="127.0.0.1", port=free_port())
    if args.user:
        # aiosmtpd counts only STARTTLS as TLS; a connection that is TLS from
        # the start needs no such demand.
        kwargs.update(authenticator=authenticator, auth_require_tls=args.mode == "starttls")
    if args.token or args.token_check:
        offered = set(args.bearer_mechanism or ["XOAUTH2", "OAUTHBEARER"])
        kwargs.update(auth_exclude_mechanism=["PLAIN", "LOGIN"] + [m for m in ("XOAUTH2", "OAUTHBEARER") if m not in offered])
    elif args.passwords_only:
        kwargs.update(auth_exclude_mechanism=["XOAUTH2", "OAUTHBEARER"])
    if args.mode == "starttls":
        kwargs.update(tls_context=context, require_starttls=True)
    elif args.mode == "implicit":
        kwargs.update(ssl_context=context)
    handler = Handler(args.spool, args.refuse, args.delay, args.pipelining, args.user.encode(),
                      [t.encode() for t in args.token], args.auth_log, args.token_check, args.close_after_message)
    controller = Controller(handler, **kwargs)
    controller.start()
    print("PORT %d" % controller.port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
