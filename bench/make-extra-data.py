#!/usr/bin/env python3
"""Build the benchmark pairs that the shared data generator does not make.

usage: make-extra-data.py GENERATOR DIR SET[,SET...]

GENERATOR is the shared make-data.py, whose corpus and edits these sets reuse; every set is
written as DIR/<set>/old.txt and new.txt, deterministically:
  differ-400k  C headers (400,000 lines) against Python source (300,000 lines): unrelated
               files of different lengths
  random50-1m  1,000,000 lines on each side, each a number drawn from 50 values
  real-10m     the real-* pair at 10,000,000 lines
  edits-300    the edits-* pair at 300 lines: the cost of starting the program
"""
import importlib.util
import os
import random
import sys


def load_generator(path):
    spec = importlib.util.spec_from_file_location("make_data", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def differ(gen, corpus):
    a0, a1 = corpus.part("c-headers")
    b0, _ = corpus.part("python")
    start_a = a0 + 200000 if a1 - a0 > 600000 else a0
    return corpus.take(start_a, 400_000), corpus.take(b0, 300_000)


def random50(gen, corpus):
    rng = random.Random(f"{gen.SEED}:random50-1m")
    return ([b"%d\n" % rng.randrange(50) for _ in range(1_000_000)],
            [b"%d\n" % rng.randrange(50) for _ in range(1_000_000)])


def real10m(gen, corpus):
    old, new, _, _ = gen.set_real(corpus, 10_000_000, "real-10m")
    return old, new


def edits300(gen, corpus):
    old, new, _, _ = gen.set_edits(corpus, 300, "edits-300")
    return old, new


SETS = {"differ-400k": differ, "random50-1m": random50, "real-10m": real10m, "edits-300": edits300}


def main(argv):
    if len(argv) != 3 or any(name not in SETS for name in argv[2].split(",")):
        sys.exit(__doc__)
    gen = load_generator(argv[0])
    corpus = gen.Corpus()
    for name in argv[2].split(","):
        folder = os.path.join(argv[1], name)
        os.makedirs(folder, exist_ok=True)
        old, new = SETS[name](gen, corpus)
        gen.write(os.path.join(folder, "old.txt"), old)
        gen.write(os.path.join(folder, "new.txt"), new)
        print(f"make-extra-data: {name}: old {len(old)} lines, new {len(new)} lines", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
