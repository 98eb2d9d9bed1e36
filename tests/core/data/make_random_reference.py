#!/usr/bin/env python3
"""Reference values for RandomTest.cpp, computed with plain Python integers
(no 32-bit tricks): the multiplicative generator z -> z * 630360016 mod
(2^31 - 1), stream 1 starting at 1973272912 and each next stream 100,000
draws further on.  Prints C++ initialisers; not run by the build.

    python3 tests/core/data/make_random_reference.py
"""

M = 2**31 - 1
A = 630360016
FIRST = 1973272912

# Each stream starts 100,000 draws after the previous one: advance by
# repeated multiplication (not by the precomputed power) to stay independent
# of the constant the code uses.
seeds = [FIRST]
z = FIRST
for k in range(1, 100):
    for _ in range(100000):
        z = z * A % M
    seeds.append(z)

print("// initial seeds of streams 1..100")
for i in range(0, 100, 5):
    print("    " + ", ".join(str(s) for s in seeds[i:i + 5]) + ",")

print("// first five uniforms of streams 1, 2, 50, 100 as numerators over 2^24")
for s in (1, 2, 50, 100):
    z = seeds[s - 1]
    nums = []
    for _ in range(5):
        z = z * A % M
        nums.append(((z >> 7) | 1) + 1)
    print("    {%d, {%s}}," % (s, ", ".join(str(n) for n in nums)))

print("// seed whose next draw is the largest state, 2147483646")
inv = pow(A, M - 2, M)
print("   ", 2147483646 * inv % M)
print("// 630360016^100000 mod (2^31 - 1) =", pow(A, 100000, M))
