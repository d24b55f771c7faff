#!/usr/bin/env python3
"""Ratios of our benchmarks to their reference in one Google Benchmark JSON run.

    bench_dataset --benchmark_repetitions=5 --benchmark_format=json > run.json
    bench/ratios.py run.json

Each line: ours / reference, from the medians of the repetitions (real time; CPU time for the
pairs that say so). Above 1 means slower than the reference.
"""
import json
import sys

PAIRS = [
    ("stream encode / SQLite dump", "BM_TableStreamEncode", "BM_SqliteDump"),
    ("stream decode / SQLite load", "BM_TableStreamDecode", "BM_SqliteLoad"),
    ("filter", "BM_MemTableFilter", "BM_SqliteFilter"),
    ("sort", "BM_MemTableSort", "BM_SqliteSort"),
    ("locate", "BM_MemTableLocate", "BM_SqliteLocate"),
    ("call wall time, 1 thread", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time",
     "BM_CurlEasyPost/iterations:1000/repeats:5/real_time"),
    ("call wall time, 8 threads", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time/threads:8",
     "BM_CurlEasyPost/iterations:1000/repeats:5/real_time/threads:8"),
    ("login, warm / cold cache", "BM_StartupWarmCache/iterations:5", "BM_StartupColdCache/iterations:5"),
    ("cache first sync / SQLite copy", "BM_LocalCacheFirstSync/real_time", "BM_SqliteCopyFile/real_time"),
    ("cache first sync / SQLite load", "BM_LocalCacheFirstSync/real_time", "BM_SqliteLoadFile/real_time"),
    ("cache warm start / SQLite load", "BM_LocalCacheWarmStart/real_time", "BM_SqliteLoadFile/real_time"),
    ("warm start / SQLite to QVariant", "BM_LocalCacheWarmStart/real_time", "BM_SqliteLoadFileQVariants/real_time"),
]

# Compared on the CPU time of the calling threads rather than the real time.
CPU_PAIRS = [
    ("call client CPU, 1 thread", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time",
     "BM_CurlEasyPost/iterations:1000/repeats:5/real_time"),
    ("call client CPU, 8 threads", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time/threads:8",
     "BM_CurlEasyPost/iterations:1000/repeats:5/real_time/threads:8"),
]


def medians(path, field="real_time"):
    out = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            out[b["run_name"]] = b[field]
    return out


def main():
    for path in sys.argv[1:]:
        m = medians(path)
        print(path)
        for label, ours, reference in PAIRS:
            if ours in m and reference in m:
                print(f"  {label:32} {m[ours]:10.3f} / {m[reference]:10.3f} = {m[ours] / m[reference]:.2f}")
        cpu = medians(path, "cpu_time")
        for label, ours, reference in CPU_PAIRS:
            if ours in cpu and reference in cpu:
                print(f"  {label:32} {cpu[ours]:10.3f} / {cpu[reference]:10.3f} = {cpu[ours] / cpu[reference]:.2f}")


if __name__ == "__main__":
    main()
