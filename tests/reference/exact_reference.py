"""An independent model of korvessa's arithmetic in exact rational numbers.

Every operation is carried out exactly with fractions and then rounded explicitly: to a 64-bit
significand (the x87 extended format) for intermediates, to a double where a value is stored.
It shares no code with the C++ core, so the two can be compared on any input.
"""
import math
import sys
from fractions import Fraction as F

sys.set_int_max_str_digits(0)

INF = float("inf")


class NotANumber(Exception):
    """The text is not a number."""


class Overflow(Exception):
    """A stored value does not fit a double."""


def _power_of_two(e):
    return F(2) ** e if e >= 0 else F(1, 2 ** (-e))


def round_to(x, precision, min_exponent, max_exponent):
    """x rounded to nearest, ties to even, with the given significand bits and exponent range;
    +-INF beyond the largest finite value."""
    if x in (INF, -INF) or x == 0:
        return x
    sign = -1 if x < 0 else 1
    n, d = abs(x.numerator), x.denominator
    e = n.bit_length() - d.bit_length()  # 2^e <= |x| < 2^(e+1), or one less
    if (n << max(-e, 0)) < (d << max(e, 0)):
        e -= 1
    q = max(e, min_exponent) - (precision - 1)  # the unit of the last place
    numerator, denominator = (n, d << q) if q >= 0 else (n << -q, d)
    whole, rest = divmod(numerator, denominator)
    if 2 * rest > denominator or (2 * rest == denominator and whole % 2 == 1):
        whole += 1
    if whole.bit_length() + q > max_exponent + 1:
        return sign * INF
    return sign * (F(whole << q) if q >= 0 else F(whole, 1 << -q))


def ext(x):
    return round_to(F(x) if not isinstance(x, float) else x, 64, -16382, 16383)


def dbl(x):
    return round_to(x, 53, -1022, 1023)


def store(x):
    """A store into a double: Overflow when the rounded value is infinite."""
    d = dbl(x)
    if d in (INF, -INF):
        raise Overflow()
    return d


def mul(a, b):
    if a in (INF, -INF) or b in (INF, -INF):
        return INF if (a > 0) == (b > 0) else -INF
    return ext(a * b)


def div(a, b):
    if a in (INF, -INF):
        return a if b > 0 else -a
    return ext(F(a) / b)


def add(a, b):
    return a if a in (INF, -INF) else ext(a + b)


def sub(a, b):
    return ext(a - b)


POWERS = [ext(F(10) ** i) for i in range(32)]
POWERS_32 = [ext(F(10) ** (32 * i)) for i in range(16)]
POWERS_512 = [ext(F(10) ** (512 * i)) for i in range(10)]


def scale(v, k):
    """v times 10^k through the three power tables; (value, overflowed)."""
    if k == 0:
        return v, False
    m = abs(k)
    if k < 0 and m >= 5120:
        return F(0), False
    overflowed = False
    factors = [POWERS[m & 31]]
    if (m >> 5) & 15:
        factors.append(POWERS_32[(m >> 5) & 15])
    if m >> 9:
        factors.append(POWERS_512[m >> 9])
    for factor in factors:
        v = mul(v, factor) if k > 0 else div(v, factor)
        overflowed = overflowed or v in (INF, -INF)
    return v, overflowed


DIGITS = "0123456789"


def parse(text, separator):
    """(negative, magnitude) of a number text, or NotANumber."""
    s = text.split("\0")[0]
    i, n = 0, len(s)
    while i < n and s[i] == " ":
        i += 1
    negative = False
    if i < n and s[i] in "+-":
        negative = s[i] == "-"
        i += 1
    v, mantissa, fraction_digits = F(0), False, 0

    def digit(c):
        nonlocal v
        v = add(mul(v, 10), int(c))
        if v == INF:
            raise NotANumber()

    while i < n and s[i] in DIGITS:
        digit(s[i])
        mantissa = True
        i += 1
    if i < n and s[i] == separator:
        mantissa = True
        i += 1
        while i < n and s[i] in DIGITS:
            digit(s[i])
            fraction_digits += 1
            i += 1
    if not mantissa:
        raise NotANumber()
    exponent = 0
    if i < n and s[i] in "eE":
        i += 1
        negative_exponent = False
        if i < n and s[i] in "+-":
            negative_exponent = s[i] == "-"
            i += 1
        while i < n and s[i] in DIGITS and exponent < 500:
            exponent = exponent * 10 + int(s[i])
            i += 1
        if negative_exponent:
            exponent = -exponent
    while i < n and s[i] == " ":
        i += 1
    if i != n:
        raise NotANumber()
    v, overflowed = scale(v, exponent - fraction_digits)
    if overflowed:
        raise NotANumber()
    return negative, v


def _power_of_ten(q):
    return F(10) ** q if q >= 0 else F(1, 10 ** -q)


def decimal_exponent(a):
    """E with 10^(E-1) <= a < 10^E, for a > 0, by exact comparisons."""
    e = math.floor((a.numerator.bit_length() - a.denominator.bit_length()) * math.log10(2))
    while _power_of_ten(e) > a:
        e -= 1
    while _power_of_ten(e) <= a:
        e += 1
    return e


def format_fixed(negative, a, separator):
    """Two decimals, at most ten significant digits, of -a (negative) or a."""
    zero = "0" + separator + "00"
    if a == 0:
        return zero
    e = decimal_exponent(a)
    scaled, _ = scale(a, 18 - e)
    whole = math.floor(scaled)
    rest = scaled - whole
    if rest > F(1, 2) or (rest == F(1, 2) and whole % 2 == 1):
        whole += 1
    if whole >= 10**18:
        whole, e = 10**17, e + 1
    digits = str(whole)
    n = e + 2
    if n < 0:
        return zero
    n = min(n, 10)
    if int(digits[n]) >= 5:
        bumped = str(int(digits[:n] or "0") + 1)
        if n == 0 or len(bumped) > n:
            kept, e = "1", e + 1
        else:
            kept = bumped
    else:
        kept = digits[:n]
    kept = kept.rstrip("0")
    if not kept:
        return zero
    sign = "-" if negative else ""
    at = lambda j: kept[j] if 0 <= j < len(kept) else "0"
    if e <= 10:
        integer = "0" if e <= 0 else "".join(at(j) for j in range(e))
        return sign + integer + separator + at(e) + at(e + 1)
    text = sign + kept[0]
    if len(kept) > 1:
        text += separator + kept[1:]
    return text + "E" + "%02d" % (e - 1)


def _term(c, t, degree):
    v = c
    for _ in range(degree):
        v = mul(v, t)
    return v


def speed_atmospheric(t):
    t = F(t)
    s = _term(ext(F("5.03836171")), t, 1)
    s = add(s, ext(F("1402.38744")))
    s = sub(s, div(_term(ext(F("5.81172916")), t, 2), 100))
    s = add(s, div(_term(ext(F("3.34638117")), t, 3), 10000))
    s = sub(s, div(_term(ext(F("1.48259672")), t, 4), 1000000))
    s = add(s, div(_term(ext(F("3.1658502")), t, 5), 1000000000))
    return store(s)


_C0 = ["1402.38744", "5.03836171", "-0.0581172916", "3.34638117e-4", "-1.48259672e-6",
       "3.1658502e-9"]
_A = ["1.49043589", "1.077850609e-2", "-2.232794656e-4", "2.718246452e-6"]
_B = ["4.31532833e-3", "-2.938590293e-4", "6.822485943e-6", "-6.674551162e-8"]
_C = ["-1.852993525e-5", "1.481844713e-6", "-3.940994021e-8", "3.939902307e-10"]


def _polynomial(coefficients, t):
    c = [dbl(F(x)) for x in coefficients]
    s = add(_term(c[1], t, 1), c[0])
    for degree in range(2, len(c)):
        s = add(s, _term(c[degree], t, degree))
    return store(s)


def speed_under_pressure(t, p):
    t, p = F(t), F(p)
    c0, a, b, c = (_polynomial(x, t) for x in (_C0, _A, _B, _C))
    dp = sub(p, ext(F("0.101325")))
    s = add(mul(dp, a), c0)
    s = add(s, mul(mul(dp, b), dp))
    s = add(s, mul(mul(mul(dp, c), dp), dp))
    return store(s)


def commit(text, separator, transit_time=False):
    """The double a field commits (as a float, with the sign of zero)."""
    negative, v = parse(text, separator)
    if transit_time:
        v = div(v, 1000)
    d = float(store(v))
    return -d if negative else d


def calculate(temperature, transit_time, pressure=None):
    """(SoundSpeed, Ld) as floats."""
    speed = speed_atmospheric(temperature) if pressure is None else speed_under_pressure(
        temperature, pressure)
    ld = store(ext(F(transit_time) * F(speed)))
    return float(speed), float(ld)
