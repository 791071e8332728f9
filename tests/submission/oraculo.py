"""Independent reference for the transmission ciphers and big integers.

Run by the tests as /usr/bin/python3 oraculo.py <command>; reads a JSON
array holding the request on stdin and writes one on stdout. Everything here is computed with
Python's own integers, hashlib and pycryptodome, never with the system's code.
"""
import hashlib
import json
import math
import sys

from Cryptodome.Cipher import ARC2


def odd_primes_below_10000():
    sieve = bytearray([1]) * 10000
    sieve[0:2] = b"\0\0"
    for i in range(2, 100):
        if sieve[i]:
            sieve[i * i::i] = bytearray(len(sieve[i * i::i]))
    return [p for p in range(3, 10000) if sieve[p]]


SMALL = odd_primes_below_10000()


def probable_prime(x):
    """Trial division by the odd primes below 10000 (which rejects them too),
    then Miller-Rabin with 40 fixed bases."""
    if x < 2 or x % 2 == 0 or any(x % p == 0 for p in SMALL):
        return False
    t, s = x - 1, 0
    while t % 2 == 0:
        t //= 2
        s += 1
    for a in SMALL[:40]:
        z = pow(a, t, x)
        if z in (1, x - 1):
            continue
        for _ in range(s - 1):
            z = z * z % x
            if z == x - 1:
                break
        else:
            return False
    return True


def next_prime(x):
    if x % 2 == 0:
        x += 1
    x += 2
    while not probable_prime(x):
        x += 2
    return x


def integer(hexbytes, negative=False):
    v = int.from_bytes(bytes.fromhex(hexbytes), "big")
    return -v if negative else v


def big_endian(x):
    return x.to_bytes(max(1, (x.bit_length() + 7) // 8), "big")


def integers(cases):
    out = []
    for c in cases:
        op = c["op"]
        a = integer(c["a"], c.get("na", False))
        b = integer(c["b"], c.get("nb", False)) if "b" in c else None
        m = integer(c["m"]) if "m" in c else None
        if op == "add":
            r = a + b
        elif op == "sub":
            r = a - b
        elif op == "mul":
            r = a * b
        elif op == "cmpabs":
            r = (abs(a) > abs(b)) - (abs(a) < abs(b))
        elif op == "half":
            r = a // 2
        elif op == "modsmall":
            r = a % b
        elif op == "gcd":
            r = math.gcd(a, b)
        elif op == "inv":
            r = pow(a, -1, m)
        elif op == "powm":
            r = pow(a, b, m)
        elif op == "bits":
            r = bin(a)[2:]
        elif op == "bytes":
            r = big_endian(a).hex()
        else:
            raise ValueError(op)
        out.append(str(r))
    return out


def rc2_stream(req):
    """The file stream: RC2 keyed with SHA-1 of the symmetric key (effective
    1024 bits), IV = E(0^8), CFB with 8-bit segments over all chunks."""
    key = hashlib.sha1(bytes.fromhex(req["chave"])).digest()
    iv = ARC2.new(key, ARC2.MODE_ECB, effective_keylen=1024).encrypt(bytes(8))
    c = ARC2.new(key, ARC2.MODE_CFB, iv=iv, segment_size=8, effective_keylen=1024)
    return {"cifrado": c.encrypt(bytes.fromhex(req["dados"])).hex()}


def rsa_blocks(req):
    n, x = int(req["n"]), int(req["x"])
    text = bytes.fromhex(req["texto"])
    m = n.bit_length()
    v = int.from_bytes(b"\x07" + text, "big")       # the 111 marker, then the text
    nbits = 3 + 8 * len(text)
    nblocks = -(-nbits // (m - 1))
    out = 0
    for i in range(nblocks):
        shift = (nblocks - 1 - i) * (m - 1)
        block = (v >> shift) & ((1 << (m - 1)) - 1)
        out = (out << m) | (pow(block, x, n) if block else 0)
    return {"cifrado": big_endian(out).hex() if out else "00"}


def rsa_decipher(req):
    """Undoes the block format with the other exponent: the text must come back."""
    n, x = int(req["n"]), int(req["x"])
    m = n.bit_length()
    c = int.from_bytes(bytes.fromhex(req["cifrado"]), "big")
    nblocks = max(1, -(-c.bit_length() // m))
    v = 0
    for i in range(nblocks):
        block = (c >> ((nblocks - 1 - i) * m)) & ((1 << m) - 1)
        v = (v << (m - 1)) | pow(block, x, n)
    bits = bin(v)[2:]
    if not bits.startswith("111") or (len(bits) - 3) % 8:
        return {"texto": None}
    payload = int(bits[3:], 2) if len(bits) > 3 else 0
    return {"texto": payload.to_bytes((len(bits) - 3) // 8, "big").hex()}


def key_pair(req):
    s = req["semente"] + req["sufixo"]
    k = 64 // len(s)
    p = next_prime(int.from_bytes((s * k).encode("latin-1"), "big"))
    q = next_prime(int.from_bytes((s[::-1] * k).encode("latin-1"), "big"))
    phi = (p - 1) * (q - 1)
    e = 65537
    while math.gcd(phi, e) != 1:
        e += 2
    return {"n": str(p * q), "e": str(e), "d": str(pow(e, -1, phi)), "p": str(p), "q": str(q)}


def main():
    command = sys.argv[1]
    req = json.load(sys.stdin)[0]
    handlers = {
        "inteiros": integers,
        "primos": lambda _: SMALL,
        "proximoprimo": lambda xs: [str(next_prime(int(x))) for x in xs],
        "rc2cfb": rc2_stream,
        "rsa": rsa_blocks,
        "rsadecifra": rsa_decipher,
        "chave": key_pair,
    }
    json.dump(handlers[command](req), sys.stdout)


if __name__ == "__main__":
    main()
