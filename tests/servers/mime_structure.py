#!/usr/bin/python3
"""Parses one message kept by aiosmtpd_server.py with Python's standard
parser (email, policy.default) and prints its MIME structure as JSON: the
tree of content types, the plain text, the HTML, each attachment's file name,
type and SHA-256 of its decoded bytes, each inline part the HTML refers to
by Content-ID (with a PNG's width), the parser's defects, whether the
Content-Length header matches the body, and the longest line of each
base64 part."""
import email
import email.policy
import hashlib
import json
import sys

raw = open(sys.argv[1], "rb").read()
while raw.startswith(b"X-Envelope-"):
    raw = raw[raw.index(b"\n") + 1:]
message = email.message_from_bytes(raw, policy=email.policy.default)
head, _, body = raw.partition(b"\r\n\r\n")


def tree(part):
    if part.is_multipart():
        return {part.get_content_type(): [tree(p) for p in part.iter_parts()]}
    return part.get_content_type()


defects = [type(d).__name__ for d in message.defects]
attachments = []
related = []
plain = None
html = None
base64_lines = 0
for part in message.walk():
    defects += [type(d).__name__ for d in part.defects]
    if part.is_multipart():
        continue
    if part.get_content_disposition() == "attachment":
        data = part.get_payload(decode=True)
        attachments.append({
            "filename": part.get_filename(),
            "type": part.get_content_type(),
            "sha256": hashlib.sha256(data).hexdigest(),
            "size": len(data),
        })
        payload = part.get_payload(decode=False)
        base64_lines = max([base64_lines] + [len(l) for l in payload.splitlines()])
    elif part.get("Content-ID") is not None:
        data = part.get_payload(decode=True)
        related.append({
            "cid": str(part.get("Content-ID")).strip().strip("<>"),
            "filename": part.get_filename(),
            "type": part.get_content_type(),
            "disposition": part.get_content_disposition(),
            "sha256": hashlib.sha256(data).hexdigest(),
            "png_width": int.from_bytes(data[16:20], "big") if data.startswith(b"\x89PNG") else None,
        })
    elif part.get_content_type() == "text/plain" and plain is None:
        plain = part.get_content()
    elif part.get_content_type() == "text/html" and html is None:
        html = part.get_content()

length = message.get("Content-Length")
print(json.dumps({
    "tree": tree(message),
    "to": message["To"].addresses[0].addr_spec if message["To"] is not None else None,
    "plain": plain,
    "html": html,
    "attachments": attachments,
    "related": related,
    "defects": defects,
    "length_matches": length is None or int(str(length).strip()) == len(body),
    "longest_base64_line": base64_lines,
    "mime_version": str(message.get("MIME-Version")),
}, ensure_ascii=False))
