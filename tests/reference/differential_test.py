"""Compares korvessa's core with the exact reference model on random and adversarial inputs.

Usage: differential_test.py KORVESSA_CALC NUMBER_TEXT_DRIVER [SEED] [COUNT]
Exits 1 and lists the first differences when any output differs.
"""
import random
import subprocess
import sys
from fractions import Fraction as F
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from exact_reference import (INF, NotANumber, Overflow, _power_of_two, calculate,  # noqa: E402
                             commit, dbl, ext, format_fixed, parse)

calc, driver = sys.argv[1], sys.argv[2]
seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
count = int(sys.argv[4]) if len(sys.argv) > 4 else 1500
rng = random.Random(seed)
failures = []

THRESHOLDS = ["2.3e63", "2.2e63", "1e64", "-2.3e63", "4.9e104", "5e104", "1e103", "1e308",
              "2e308", "1e310", "1e-400", "0.101325", "0.06", "1e-300", "1e63", "-10", "0", "-0",
              "1.8e311", "1.7976931348623157e308", "0.005", "2.675", "."]


def digits(low, high):
    return "".join(rng.choice("0123456789") for _ in range(rng.randint(low, high)))


def number_text():
    kind = rng.random()
    if kind < 0.3:
        return str(round(rng.uniform(-5, 60), rng.randint(0, 6)))
    if kind < 0.5:
        d = digits(1, 40)
        at = rng.randint(0, len(d))
        text = d[:at] + "." + d[at:] if rng.random() < 0.7 else d
        if rng.random() < 0.4:
            text += rng.choice("eE") + rng.choice(["", "+", "-"]) + str(rng.randint(0, 400))
        return rng.choice(["", "-", "+"]) + text
    if kind < 0.65:
        return "%de%d" % (rng.randint(1, 99), rng.randint(-330, 330))
    if kind < 0.8:
        return rng.choice(THRESHOLDS)
    if kind < 0.9:
        return repr(rng.uniform(-1e70, 1e70)) if rng.random() < 0.5 else repr(rng.uniform(0, 0.02))
    return "".join(rng.choice("0123456789.eE-+ ,") for _ in range(rng.randint(0, 8)))


def run(program, args, text):
    return subprocess.run([program, *args], input=text.encode(), capture_output=True,
                          check=False).stdout.decode().splitlines()


def check_readings():
    lines = []
    for _ in range(count):
        fields = [number_text(), number_text()]
        if rng.random() < 0.5:
            fields.append(number_text())
        lines.append(";".join(fields))
    text = "\n".join(lines) + "\n"
    exact = run(calc, ["--batch", "--exact", "--separator", "."], text)
    shown = run(calc, ["--batch", "--separator", "."], text)
    for line, got_exact, got_shown in zip(lines, exact, shown, strict=True):
        fields = line.split(";")
        try:
            t = commit(fields[0], ".")
            tt = commit(fields[1], ".", transit_time=True)
            p = commit(fields[2], ".") if len(fields) == 3 and fields[2] else None
            speed, ld = calculate(t, tt, p)
        except (NotANumber, Overflow):
            if not (got_exact.startswith("error: ") and got_shown.startswith("error: ")):
                failures.append(f"reading {line!r}: expected an error, got {got_exact!r}")
            continue
        want_shown = ";".join(format_fixed(x < 0, abs(F(x)), ".") for x in (speed, ld))
        got = None if got_exact.startswith("error") else tuple(map(float, got_exact.split(";")))
        if got != (speed, ld) or got_shown != want_shown:
            failures.append(f"reading {line!r}: got {got_exact!r} {got_shown!r}, "
                            f"expected {speed!r};{ld!r} {want_shown!r}")


def check_parsing():
    texts = []
    for _ in range(count):
        kind = rng.random()
        if kind < 0.4:
            d = digits(1, 60)
            at = rng.randint(0, len(d))
            text = d[:at] + "," + d[at:] if rng.random() < 0.6 else d
            text += rng.choice("eE") + rng.choice(["", "+", "-"]) + str(
                rng.choice([rng.randint(0, 40), rng.randint(4880, 4999), rng.randint(300, 600)]))
        elif kind < 0.55:
            text = "1" + "0" * rng.randint(4925, 4935) + rng.choice(["", ",5"])
        elif kind < 0.7:
            text = "," + "0" * rng.randint(4940, 5200) + digits(1, 5)
        else:
            text = number_text().replace(".", ",")
        texts.append(rng.choice(["", "-", "+", " "]) + text + rng.choice(["", " ", "  "]))
    answers = run(driver, [], "".join(f"parse ,{t}\n" for t in texts))
    for text, got in zip(texts, answers, strict=True):
        try:
            negative, value = parse(text, ",")
            sign, significand, exponent = got.split()
            got_value = F(int(significand)) * (F(2) ** int(exponent) if int(exponent) >= 0
                                               else F(1, 2 ** -int(exponent)))
            ok = got_value == value and (sign == "-") == negative
        except NotANumber:
            ok = got == "error"
        except ValueError:
            ok = False
        if not ok:
            failures.append(f"parse {text[:60]!r}...: got {got!r}")


def check_formatting():
    values = []
    for _ in range(count):
        kind = rng.random()
        if kind < 0.3:
            x = dbl(F(rng.randint(1, 2**53)) * F(2) ** rng.randint(-80, 40))
        elif kind < 0.5:  # around powers of ten, where the decimal exponent is decided
            q = rng.randint(-30, 40) if rng.random() < 0.5 else rng.randint(-4950, 4932)
            x = ext(F(10) ** q if q >= 0 else F(1, 10 ** -q))
            ulp = F(2) ** max(x.numerator.bit_length() - x.denominator.bit_length() - 64, -16445)
            x = ext(x + rng.randint(-64, 64) * ulp)
            if x in (INF, -INF) or x == 0:
                continue
        elif kind < 0.7:  # halves of the second decimal
            x = dbl(F(rng.randint(1, 10**7), 1000) + F(5, 10000))
        elif kind < 0.85:  # the whole extended range
            x = ext(F(rng.randint(1, 2**64 - 1)) * F(2) ** rng.randint(-16400, 16300))
            if x in (INF, -INF) or x == 0:
                continue
        else:  # ten significant digits and the scientific layout
            x = dbl(F(rng.randint(1, 10**12), rng.randint(1, 10**6)) * F(10) ** rng.randint(0, 12))
        values.append((rng.random() < 0.3, x))
    commands = []
    for negative, x in values:
        significand, exponent = x.numerator, 0
        denominator = x.denominator
        while denominator > 1:
            denominator //= 2
            exponent -= 1
        while significand >= 2**64:
            significand //= 2
            exponent += 1
        commands.append(f"format {'-' if negative else '+'} {significand} {exponent}\n")
    answers = run(driver, [], "".join(commands))
    for (negative, x), got in zip(values, answers, strict=True):
        want = format_fixed(negative, x, ".")
        if got != want:
            failures.append(f"format {'-' if negative else ''}{float(x)!r}: got {got!r}, "
                            f"expected {want!r}")


def check_constants():
    """Every decimal constant of the core is the extended value nearest to its decimal."""
    answers = run(driver, [], "constants\n")
    if answers[-1:] != ["end"] or len(answers) < 2:
        failures.append(f"constants: got {answers!r}")
        return
    for answer in answers[:-1]:
        decimal, significand, exponent = answer.split()
        value = F(int(significand)) * _power_of_two(int(exponent))
        if value != ext(F(decimal)):
            failures.append(f"constant {decimal}: got {answer!r}")


check_constants()
check_readings()
check_parsing()
check_formatting()
for failure in failures[:20]:
    print(failure)
print(f"differential (seed {seed}): {3 * count} cases, {len(failures)} differences")
sys.exit(1 if failures else 0)
