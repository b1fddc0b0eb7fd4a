# The demonstration newsroom's FTP server and mail sink, in one process (tools/demo_servers.sh
# starts and stops it).
#
#   demo_servers.py PROGRAM_FOLDER DATA_FOLDER [--ftp-port 21] [--smtp-port 25] [--host 127.0.0.1]
#
# The FTP server serves DATA_FOLDER/FTP to each user that the FTPServer elements of
# PROGRAM_FOLDER/Quillbox.xml name for this machine, with the password they give, and makes the
# folders each server's destination expects (FTPDirectory with its texts, images and logs
# folders). The mail sink accepts every message and keeps it as a file in DATA_FOLDER/Courrier.
# A port of 0 takes a free one. Once both listen, the process prints one line
# "READY ftp=HOST:PORT smtp=HOST:PORT". Started through sudo to open ports 21 and 25, it then
# goes on as the user who called sudo, so that the files it writes are that user's.
import argparse
import asyncio
import datetime
import os
import signal
import sys
import threading
import xml.etree.ElementTree as ElementTree

from aiosmtpd.smtp import SMTP
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

LOCAL_HOSTS = {"127.0.0.1", "localhost", "::1"}
FULL_RIGHTS = "elradfmwMT"


def configured_servers(program_folder):
    """The FTPServer elements of the configuration that name this machine, as dictionaries."""
    path = os.path.join(program_folder, "Quillbox.xml")
    with open(path, "rb") as file:
        # A configuration declared ISO-8859-1 holds Windows-1252 bytes; only ASCII names are used here.
        root = ElementTree.fromstring(file.read())
    servers = []
    for server in root.findall("FTPTransmission/FTPServer"):
        if server.get("IPNumber", "").strip() in LOCAL_HOSTS:
            servers.append(server.attrib)
    return servers


def relative_inside(root, folder):
    """A server folder ("/web", "web\\depeches") as a path inside root; never outside it."""
    parts = [p for p in folder.replace("\\", "/").split("/") if p not in ("", ".", "..")]
    return os.path.join(root, *parts)


def make_ftp_folders(ftp_root, servers):
    os.makedirs(ftp_root, exist_ok=True)
    for server in servers:
        base = relative_inside(ftp_root, server.get("FTPDirectory") or "/")
        for key in ("TextsDirectory", "ImagesDirectory", "LogsDirectory"):
            os.makedirs(relative_inside(base, server.get(key, "")), exist_ok=True)


def ftp_server(host, port):
    handler = type("DemoFTPHandler", (FTPHandler,), {})
    handler.banner = "Quillbox demonstration FTP server ready."
    return FTPServer((host, port), handler)


def ftp_users(ftp_root, servers):
    """Each configured user, with its configured password, on the whole served folder."""
    authorizer = DummyAuthorizer()
    for server in servers:
        user = server.get("User", "")
        if user and not authorizer.has_user(user):
            authorizer.add_user(user, server.get("Password", ""), ftp_root, perm=FULL_RIGHTS)
    return authorizer


class MailSink:
    """Keeps every message as a file, the envelope on its first lines."""

    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
        path = os.path.join(self.folder, f"{stamp}-{self.count:03d}.eml")
        head = f"X-Envelope-From: {envelope.mail_from}\r\nX-Envelope-To: {', '.join(envelope.rcpt_tos)}\r\n"
        content = envelope.original_content or envelope.content or b""
        if isinstance(content, str):
            content = content.encode("utf-8")
        with open(path, "wb") as file:
            file.write(head.encode("utf-8") + content)
        print(f"MAIL {path}", flush=True)
        return "250 Message accepted for delivery"


def drop_privileges():
    """Started through sudo: the sockets are open, the rest runs as the calling user."""
    if os.getuid() != 0 or "SUDO_UID" not in os.environ:
        return
    gid = int(os.environ.get("SUDO_GID", os.environ["SUDO_UID"]))
    os.setgroups([])
    os.setgid(gid)
    os.setuid(int(os.environ["SUDO_UID"]))


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program_folder")
    parser.add_argument("data_folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--ftp-port", type=int, default=21)
    parser.add_argument("--smtp-port", type=int, default=25)
    args = parser.parse_args()

    servers = configured_servers(args.program_folder)
    ftp_root = os.path.join(args.data_folder, "FTP")
    mail_folder = os.path.join(args.data_folder, "Courrier")

    ftp = ftp_server(args.host, args.ftp_port)
    loop = asyncio.get_running_loop()
    sink = MailSink(mail_folder)
    smtp = await loop.create_server(lambda: SMTP(sink, hostname="quillbox-demo"), args.host, args.smtp_port)
    drop_privileges()
    make_ftp_folders(ftp_root, servers)
    ftp.handler.authorizer = ftp_users(ftp_root, servers)
    os.makedirs(mail_folder, exist_ok=True)

    threading.Thread(target=ftp.serve_forever, kwargs={"handle_exit": False}, daemon=True).start()
    stopped = asyncio.Event()
    for signum in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(signum, stopped.set)
    ftp_port = ftp.address[1]
    smtp_port = smtp.sockets[0].getsockname()[1]
    print(f"READY ftp={args.host}:{ftp_port} smtp={args.host}:{smtp_port}", flush=True)
    await stopped.wait()
    smtp.close()  # the FTP thread ends with the process


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except (OSError, ElementTree.ParseError) as error:
        print(f"demo_servers: {error}", file=sys.stderr, flush=True)
        sys.exit(1)
