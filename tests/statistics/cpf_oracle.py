"""Independent CPF check: one answer per input line, "1" valid, "0" not.

Eleven ASCII digits; each check digit is the weighted sum (weights 10..2,
then 11..2) of the digits before it, mod 11, turned into 0 when the
remainder is below 2 and into 11 - remainder otherwise.
"""
import sys

def valido(texto: bytes) -> bool:
    if len(texto) != 11 or any(c < 0x30 or c > 0x39 for c in texto):
        return False
    d = [int(chr(c)) for c in texto]
    def digito(parte):
        pesos = range(len(parte) + 1, 1, -1)
        resto = sum(p * x for p, x in zip(pesos, parte)) % 11
        return 0 if resto < 2 else 11 - resto
    return digito(d[:9]) == d[9] and digito(d[:10]) == d[10]

for linha in sys.stdin.buffer.read().split(b"\n")[:-1]:
    sys.stdout.write("1\n" if valido(linha) else "0\n")
