#!/usr/bin/python3
"""Parses one message kept by aiosmtpd_server.py with Python's standard
parser (email, policy.default) and prints what a recipient's mail program
would see, as JSON: the decoded headers, the mailboxes, the body, the body's
length in octets, the parser's defects and every header line's length."""
import email
import email.header
import email.policy
import email.utils
import json
import sys

raw = open(sys.argv[1], "rb").read()
# The server's own envelope lines come first.
while raw.startswith(b"X-Envelope-"):
    raw = raw[raw.index(b"\n") + 1:]
message = email.message_from_bytes(raw, policy=email.policy.default)
head, _, body = raw.partition(b"\r\n\r\n")
raw_head = head + b"\r\n\r\n"


def mailbox(name):
    """The display name and address. policy.default puts a blank between
    adjacent encoded words of a display name (it does not read back what
    its own generator writes), so the name is decoded by email.header,
    which drops that white space as RFC 2047 6.2 says."""
    header = message[name]
    if header is None:
        return None
    raw_value = email.message_from_bytes(raw_head, policy=email.policy.compat32)[name]
    decoded = str(email.header.make_header(email.header.decode_header(raw_value)))
    display_name, _ = email.utils.parseaddr(decoded)
    return [[display_name, a.addr_spec] for a in header.addresses]


html = message.get_body(preferencelist=("html",)) if message.is_multipart() else None
defects = [type(d).__name__ for d in message.defects]
for name, value in message.items():
    defects += [type(d).__name__ for d in getattr(value, "defects", [])]
print(json.dumps({
    "headers": {name: str(value) for name, value in message.items()},
    "to": mailbox("To"),
    "from": mailbox("From"),
    "body": (message.get_body(preferencelist=("plain",)) or message).get_content(),
    "html": html.get_content() if html is not None else None,
    "body_octets": len(body),
    "defects": defects,
    "lines": [line.decode("utf-8", "replace") for line in head.split(b"\r\n")],
}, ensure_ascii=False))
