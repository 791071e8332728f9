#!/usr/bin/python3
"""A stand-in for the regulator's web server in the tests of the web senders.

Listens on 127.0.0.1 on a port the system chooses and prints that port on
its first line. Each request is recorded in the folder given as
DIR/NNN.json: method, path, the headers in the order they came, the body
(base64) and the multipart parts as Python's email package reads them
(name, filename, content type, data in base64), the boundary taken from the
request's own "boundary" header. The answer is read on every request from
DIR/resposta.json ({"status": 200, "content_type": "...", "body": "..."}),
200 with a small page naming the path when there is none. With "fecha" the
connection is closed without an answer; with "corta": n only the first n
bytes of the page follow the headers before the connection drops.
"""

import base64
import email.parser
import email.policy
import http.server
import json
import os
import sys
import threading


def partes(cabecalhos, corpo):
    boundary = None
    for nome, valor in cabecalhos:
        if nome.lower() == "boundary":
            boundary = valor
    if boundary is None:
        return None
    mensagem = (b"Content-Type: multipart/form-data; boundary=\"" + boundary.encode("latin-1") + b"\"\r\n\r\n"
                + corpo)
    msg = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(mensagem)
    if not msg.is_multipart():
        return None
    lidas = []
    for p in msg.iter_parts():
        lidas.append({
            "name": p.get_param("name", header="content-disposition"),
            "filename": p.get_param("filename", header="content-disposition"),
            "content_type": p.get("Content-Type"),
            "data": base64.b64encode(p.get_payload(decode=True) or b"").decode("ascii"),
        })
    return {"defects": len(msg.defects), "parts": lidas}


class Registro(http.server.BaseHTTPRequestHandler):
    pasta = "."
    trava = threading.Lock()
    contador = 0

    def log_message(self, *args):
        pass

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length", "0"))
        corpo = self.rfile.read(tamanho)
        cabecalhos = list(self.headers.items())
        with Registro.trava:
            Registro.contador += 1
            numero = Registro.contador
        registro = {
            "method": self.command,
            "path": self.path,
            "headers": cabecalhos,
            "body": base64.b64encode(corpo).decode("ascii"),
            "multipart": partes(cabecalhos, corpo),
        }
        with open(os.path.join(Registro.pasta, "%03d.json" % numero), "w") as f:
            json.dump(registro, f)
        status, tipo, pagina = 200, "text/html; charset=utf-8", None
        arquivo = os.path.join(Registro.pasta, "resposta.json")
        r = {}
        if os.path.exists(arquivo):
            with open(arquivo) as f:
                r = json.load(f)
            status = r.get("status", status)
            tipo = r.get("content_type", tipo)
            pagina = r.get("body")
        if pagina is None:
            pagina = "<html><body><p>Recebido: %s</p></body></html>" % self.path
        dados = pagina.encode("utf-8") if "utf-8" in tipo else pagina.encode("latin-1")
        self.close_connection = True
        if r.get("fecha"):
            return
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(dados)))
        self.end_headers()
        self.wfile.write(dados[:r["corta"]] if "corta" in r else dados)


def main():
    Registro.pasta = sys.argv[1]
    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Registro)
    print(servidor.server_address[1], flush=True)
    # Ends with the test: its stdin closes.
    threading.Thread(target=servidor.serve_forever, daemon=True).start()
    sys.stdin.read()
    servidor.shutdown()


if __name__ == "__main__":
    main()
