#!/usr/bin/python3
"""Cuts every field of a claims-retained statistics file (EST270) by its
layout, line by line: the plainest reading of the file, against which the
claims rule's pass over the same file is timed.

    corta_est270.py FILE        prints the lines and the fields cut
"""
import sys

# name, first column, width
LEIAUTE = [
    ("ESRSEQ", 1, 6), ("ENTCODIGO", 7, 5), ("MRFMESANO", 12, 8), ("QUAID", 20, 3),
    ("TPMOID", 23, 4), ("CMPID", 27, 4), ("RAMCODIGO", 31, 4), ("ESRDATAINICIO", 35, 8),
    ("ESRDATAFIM", 43, 8), ("ESRDATAOCORR", 51, 8), ("ESRDATAVISO", 59, 8),
    ("ESRVALORMOV", 67, 13), ("ESRDATAVISO_2", 80, 8), ("ESRCODCESS", 88, 5), ("ESRFREQ", 93, 4),
]
CORTES = [(coluna - 1, coluna - 1 + largura) for _, coluna, largura in LEIAUTE]


def main(caminho):
    linhas = campos = 0
    with open(caminho, "rb") as arquivo:
        for linha in arquivo:
            linha = linha.rstrip(b"\r\n")
            linhas += 1
            registro = [linha[inicio:fim] for inicio, fim in CORTES]
            campos += len(registro)
    print(linhas, campos)


if __name__ == "__main__":
    main(sys.argv[1])
