#!/usr/bin/env python3
"""Writes the demonstration newsroom's help documents (demo/Help/*.pdf).

Plain PDF 1.4 written by hand: A4 pages of text in the standard Helvetica fonts with the
WinAnsi encoding, so the files stay a few kilobytes and need nothing to build. Run it again
after changing a text and commit the result.
"""
import pathlib
import zlib

HELP = pathlib.Path(__file__).resolve().parent.parent / "demo" / "Help"

DOCUMENTS = {
    "Guide de demarrage.pdf": ("Quillbox - Guide de démarrage", [
        ("h", "Le Courrier du Quai : rédaction de démonstration"),
        ("p", "Quillbox s'ouvre sur un article vide de la configuration active (Quillbox.xml,"),
        ("p", "à côté du programme). Tout ce qu'elle décrit est inventé."),
        ("h", "Écrire un article"),
        ("p", "1. Choisissez le type d'article : il fixe les parties à remplir et leur longueur."),
        ("p", "2. Tapez le texte dans chaque partie ; le compteur indique les signes manquants."),
        ("p", "3. Classez l'article dans l'arbre des publications et ajoutez des mots-clés."),
        ("p", "4. Enregistrez-le (Fichier > Enregistrer) dans le dossier Stories."),
        ("h", "Les dépêches"),
        ("p", "Le menu Dépêches ouvre les dépêches de l'agence du dossier Depeches. Une dépêche"),
        ("p", "copiée dans l'article laisse une note et reste marquée comme reprise."),
        ("h", "Le circuit, le suivi et les envois"),
        ("p", "Vous êtes lorlane, du service Locale. Outils > Envoyer les articles (circuit) envoie"),
        ("p", "un article à tbrezel, à un service ou à la mise en page ; Outils > Suivi montre les"),
        ("p", "articles de toute la rédaction (dossier Redaction). tools/demo_second_user.sh ouvre"),
        ("p", "le poste de tbrezel ; tools/demo_servers.sh lance les serveurs FTP et de courrier."),
        ("h", "Aide"),
        ("p", "Le menu Aide liste les documents PDF du dossier Help à côté du programme."),
    ]),
    "Configurations et astuces.pdf": ("Quillbox - Configurations et astuces", [
        ("h", "Plusieurs jeux de configuration"),
        ("p", "Chaque service garde à côté du programme son propre jeu : un fichier"),
        ("p", "Quillbox-<nom>.xml et, s'il le souhaite, un fichier TipOfTheDay-<nom>.xml."),
        ("p", "La démonstration en fournit deux : Quotidien et Sport."),
        ("h", "Changer de configuration"),
        ("p", "Outils > Configuration montre les deux listes. La configuration choisie est"),
        ("p", "vérifiée, remplace Quillbox.xml et se charge aussitôt ; les astuces choisies"),
        ("p", "remplacent TipOfTheDay.xml et servent à la prochaine astuce du jour."),
        ("p", "Une configuration illisible ou incomplète n'est pas installée : un message en"),
        ("p", "donne la raison et la configuration active reste telle quelle."),
        ("h", "L'astuce du jour"),
        ("p", "Elle s'affiche au démarrage tant que la case « Afficher les astuces au"),
        ("p", "démarrage » est cochée, et à tout moment depuis le menu Aide."),
    ]),
}

PAGE_WIDTH, PAGE_HEIGHT = 595, 842  # A4 in points
MARGIN = 56


def pdf_string(text):
    data = text.encode("cp1252")
    return b"(" + data.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)") + b")"


def page_content(title, lines):
    out = [b"BT", b"/F2 18 Tf", b"%d %d Td" % (MARGIN, PAGE_HEIGHT - MARGIN - 18), pdf_string(title) + b" Tj"]
    y_step = {"h": 30, "p": 16}
    size = {"h": 13, "p": 11}
    font = {"h": b"/F2", "p": b"/F1"}
    for kind, text in lines:
        out += [font[kind] + b" %d Tf" % size[kind], b"0 -%d Td" % y_step[kind], pdf_string(text) + b" Tj"]
    out.append(b"ET")
    return b"\n".join(out)


def write_pdf(path, title, lines):
    content = zlib.compress(page_content(title, lines), 9)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Resources << /Font << /F1 4 0 R /F2 5 0 R >> >>"
        b" /Contents 6 0 R >>" % (PAGE_WIDTH, PAGE_HEIGHT),
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
        b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(content) + content + b"\nendstream",
        b"<< /Title " + pdf_string(title) + b" /Producer (Quillbox demonstration) >>",
    ]
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R /Info %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, len(objects), xref)
    path.write_bytes(bytes(out))


def main():
    HELP.mkdir(parents=True, exist_ok=True)
    for name, (title, lines) in DOCUMENTS.items():
        write_pdf(HELP / name, title, lines)


if __name__ == "__main__":
    main()
