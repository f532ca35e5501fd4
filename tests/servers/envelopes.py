#!/usr/bin/python3
"""Reads the messages a test server kept (one file each) with Python's
standard parser (email, policy.default) and prints, as one JSON list, what
matters when many messages travel one after the other: the envelope
recipient the server wrote down, the To address, the subject, the text and
the parser's defects."""
import email
import email.policy
import json
import sys

out = []
for name in sys.argv[1:]:
    raw = open(name, "rb").read()
    envelope = []
    # aiosmtpd_server.py puts X-Envelope-To lines first; Postfix's pipe
    # delivery puts X-Original-To in front.
    for line in raw.split(b"\n"):
        if line.startswith(b"X-Envelope-To: ") or line.startswith(b"X-Original-To: "):
            envelope.append(line.split(b": ", 1)[1].strip().decode())
        elif not line.startswith(b"X-Envelope-") and not line.startswith(b"X-Original-To"):
            break
    while raw.startswith(b"X-Envelope-"):
        raw = raw[raw.index(b"\n") + 1:]
    message = email.message_from_bytes(raw, policy=email.policy.default)
    defects = [type(d).__name__ for d in message.defects]
    to = message["To"]
    out.append({
        "envelope": envelope,
        "to": [a.addr_spec for a in to.addresses] if to is not None else [],
        "subject": str(message["Subject"]),
        # Line ends as a mail program shows them, whatever the server stored.
        "text": message.get_content().replace("\r\n", "\n") if not message.is_multipart() else "",
        "defects": defects,
    })
print(json.dumps(out))
