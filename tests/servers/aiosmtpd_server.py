#!/usr/bin/python3
"""A local SMTP server for the tests: aiosmtpd with STARTTLS or implicit TLS,
sign-in, and optional refusals. Prints "PORT <n>" once it listens, writes every
accepted message to the spool folder, and stops when its standard input closes.
"""
import argparse
import asyncio
import logging
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Handler:
    def __init__(self, spool, refuse, delay, pipelining):
        self.spool = spool
        self.refuse = set(refuse)
        self.delay = delay
        self.pipelining = pipelining
        self.count = 0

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
    if args.mode == "starttls":
        kwargs.update(tls_context=context, require_starttls=True)
    elif args.mode == "implicit":
        kwargs.update(ssl_context=context)
    controller = Controller(Handler(args.spool, args.refuse, args.delay, args.pipelining), **kwargs)
    controller.start()
    print("PORT %d" % controller.port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
