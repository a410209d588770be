"""Recomputes the Signature Version 4 of recorded S3 requests with botocore's signer.

Usage: /usr/bin/python3 verify_sigv4.py REQUESTS.json

The JSON file holds {"region", "accessKeyId", "secretKey", "requests": [{"method", "url",
"headers": [[name, value], ...], "body": base64}]}. botocore is given the signed headers
only (as the Authorization header lists them), the request's X-Amz-Date as the signing time
and the session token from X-Amz-Security-Token; it recomputes the payload digest from the
body. Prints one line per request and exits 1 when any signature differs.
"""
import base64
import json
import re
import sys

from botocore.auth import S3SigV4Auth
from botocore.awsrequest import AWSRequest
from botocore.credentials import Credentials

AUTHORIZATION = re.compile(
    r"AWS4-HMAC-SHA256 Credential=([^/]+)/(\d{8})/([^/]+)/s3/aws4_request, "
    r"SignedHeaders=([^,]+), Signature=([0-9a-f]{64})$")


def verify(config, recorded):
    headers = {name.lower(): value for name, value in recorded["headers"]}
    match = AUTHORIZATION.match(headers.get("authorization", ""))
    if not match:
        return "no SigV4 Authorization header"
    access_key, date, region, signed, signature = match.groups()
    if access_key != config["accessKeyId"] or region != config["region"]:
        return "wrong credential scope %s/%s" % (access_key, region)
    timestamp = headers["x-amz-date"]
    if not timestamp.startswith(date):
        return "scope date differs from X-Amz-Date"
    signed_names = signed.split(";")
    request = AWSRequest(method=recorded["method"], url=recorded["url"],
                         data=base64.b64decode(recorded["body"]),
                         headers={name: headers[name] for name in signed_names if name != "host"})
    request.context["timestamp"] = timestamp
    auth = S3SigV4Auth(Credentials(config["accessKeyId"], config["secretKey"],
                                   headers.get("x-amz-security-token")), "s3", config["region"])
    # The steps of add_auth, with the recorded time instead of the clock.
    auth._modify_request_before_signing(request)
    expected_signed = auth.signed_headers(auth.headers_to_sign(request))
    if expected_signed != signed:
        return "signed headers %s, botocore signs %s" % (signed, expected_signed)
    if headers.get("x-amz-content-sha256") != request.headers["X-Amz-Content-SHA256"]:
        return "payload digest differs from the body"
    canonical = auth.canonical_request(request)
    expected = auth.signature(auth.string_to_sign(request, canonical), request)
    if expected != signature:
        return "signature %s, botocore computes %s for\n%s" % (signature, expected, canonical)
    return None


def main():
    with open(sys.argv[1], encoding="utf-8") as file:
        config = json.load(file)
    failed = 0
    for recorded in config["requests"]:
        problem = verify(config, recorded)
        print("%s %s %s" % ("ok" if problem is None else "MISMATCH", recorded["method"], recorded["url"]))
        if problem is not None:
            print("  " + problem)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
