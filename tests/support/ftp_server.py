"""A loopback FTP server for the tests (pyftpdlib): prints its port, serves until killed.

--root the served folder, --user/--password the one account, --perm its pyftpdlib rights,
--cert/--key explicit TLS required on the control and data connections, --extra names that every
NLST adds to its answer (a listing the client must not trust).
"""
import argparse
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
parser.add_argument("--perm", default="elradfmw")
parser.add_argument("--cert")
parser.add_argument("--key")
parser.add_argument("--extra", action="append", default=[])
args = parser.parse_args()


class ExtraNamesFS(AbstractedFS):
    def listdir(self, path):
        return list(super().listdir(path)) + args.extra


class EagerTlsDTPHandler(TLS_DTPHandler):
    # libcurl starts the data connection's handshake before it sends the transfer command;
    # pyftpdlib's data channel takes early input for a hang-up and closes.
    def readable(self):
        if self._ssl_accepting or self._ssl_want_read:
            return True
        return super().readable()


authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm=args.perm)
if args.cert:
    handler = TLS_FTPHandler
    handler.certfile = args.cert
    handler.keyfile = args.key
    handler.tls_control_required = True
    handler.tls_data_required = True
    handler.dtp_handler = EagerTlsDTPHandler
else:
    handler = FTPHandler
handler.authorizer = authorizer
handler.abstracted_fs = ExtraNamesFS
handler.passive_ports = None
handler.banner = "velda test ftp"
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
sys.stdout.close()
server.serve_forever(handle_exit=True)
