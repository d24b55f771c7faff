#!/usr/bin/env python3
"""Ratios of our benchmarks to their reference in one Google Benchmark JSON run.

    bench_dataset --benchmark_repetitions=5 --benchmark_format=json > run.json
    bench/ratios.py run.json

Each line: ours / reference, from the medians of the repetitions (real time; "name:counter" names
a counter of the benchmark instead, "name:cpu_time" its CPU time). Above 1 means slower (or
larger) than the reference. The CPU pairs compare the CPU time of the calling threads.
"""
import json
import sys

PAIRS = [
    ("stream encode / SQLite dump", "BM_TableStreamEncode", "BM_SqliteDump"),
    ("stream encode / SQLite serialize", "BM_TableStreamEncode", "BM_SqliteSerialize"),
    ("stream encode / memcpy", "BM_TableStreamEncode", "BM_StreamBytesMemcpy"),
    ("stream decode / SQLite load", "BM_TableStreamDecode", "BM_SqliteLoad"),
    ("stream decode / memcpy", "BM_TableStreamDecode", "BM_StreamBytesMemcpy"),
    ("table RSS / SQLite in memory", "BM_MemTableMemory/iterations:1:held_mib", "BM_SqliteMemory/iterations:1:held_mib"),
    ("decode peak RSS / SQLite load", "BM_MemTableMemory/iterations:1:peak_mib", "BM_SqliteMemory/iterations:1:peak_mib"),
    ("filter", "BM_MemTableFilter", "BM_SqliteFilter"),
    ("sort", "BM_MemTableSort", "BM_SqliteSort"),
    ("locate", "BM_MemTableLocate", "BM_SqliteLocate"),
    ("1M rows load", "BM_MemTableMillion/iterations:1:load_s", "BM_SqliteMillion/iterations:1:load_s"),
    ("1M rows filter", "BM_MemTableMillion/iterations:1:filter_s", "BM_SqliteMillion/iterations:1:filter_s"),
    ("1M rows sort", "BM_MemTableMillion/iterations:1:sort_s", "BM_SqliteMillion/iterations:1:sort_s"),
    ("1M rows save", "BM_MemTableMillion/iterations:1:save_s", "BM_SqliteMillion/iterations:1:save_s"),
    ("1M rows reload", "BM_MemTableMillion/iterations:1:reload_s", "BM_SqliteMillion/iterations:1:reload_s"),
    ("1M rows RSS held", "BM_MemTableMillion/iterations:1:held_mib", "BM_SqliteMillion/iterations:1:held_mib"),
    ("1M rows peak RSS", "BM_MemTableMillion/iterations:1:peak_mib", "BM_SqliteMillion/iterations:1:peak_mib"),
    ("1M rows reload peak RSS", "BM_MemTableMillion/iterations:1:reload_peak_mib", "BM_SqliteMillion/iterations:1:reload_peak_mib"),
    ("call, 1 thread", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time", "BM_CurlEasyPost/iterations:1000/repeats:5/real_time"),
    ("call, 8 threads", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time/threads:8",
     "BM_CurlEasyPost/iterations:1000/repeats:5/real_time/threads:8"),
    ("cache first sync / SQLite copy", "BM_LocalCacheFirstSync/process_time/real_time", "BM_SqliteCopyFile/process_time/real_time"),
    ("cache first sync / SQLite load", "BM_LocalCacheFirstSync/process_time/real_time", "BM_SqliteLoadFile/process_time/real_time"),
    ("cache first sync CPU / SQLite load", "BM_LocalCacheFirstSync/process_time/real_time:cpu_time",
     "BM_SqliteLoadFile/process_time/real_time:cpu_time"),
    ("cache warm start / SQLite load", "BM_LocalCacheWarmStart/process_time/real_time", "BM_SqliteLoadFile/process_time/real_time"),
    ("login, warm / cold cache", "BM_StartupWarmCache/iterations:5", "BM_StartupColdCache/iterations:5"),
    ("warm start / SQLite to QVariant", "BM_LocalCacheWarmStart/process_time/real_time", "BM_SqliteLoadFileQVariants/real_time"),
    ("shipment full load / curl + decoder", "BM_CargaEnvioCompleto/real_time", "BM_CurlCargaEnvioCompleto/real_time"),
    ("pickup show / curl + decoder", "BM_MuestraRecogida/real_time", "BM_CurlMuestraRecogida/real_time"),
    ("shipment save / curl post", "BM_GrabaEnvioServidor/real_time", "BM_CurlGrabaEnvio/real_time"),
    ("pickup save / curl post", "BM_GrabaRecogida/real_time", "BM_CurlGrabaRecogida/real_time"),
]

# Compared on the CPU time of the calling threads rather than the real time.
CPU_PAIRS = [
    ("call client CPU, 1 thread", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time",
     "BM_CurlEasyPost/iterations:1000/repeats:5/real_time"),
    ("call client CPU, 8 threads", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time/threads:8",
     "BM_CurlEasyPost/iterations:1000/repeats:5/real_time/threads:8"),
    ("shipment full load client CPU", "BM_CargaEnvioCompleto/real_time", "BM_CurlCargaEnvioCompleto/real_time"),
    ("pickup show client CPU", "BM_MuestraRecogida/real_time", "BM_CurlMuestraRecogida/real_time"),
    ("shipment save client CPU", "BM_GrabaEnvioServidor/real_time", "BM_CurlGrabaEnvio/real_time"),
    ("pickup save client CPU", "BM_GrabaRecogida/real_time", "BM_CurlGrabaRecogida/real_time"),
]

# The two loads, and the three saves (bench_standingsave the standing pickup's), in turns in one
# loop: each side's CPU from its own counter.
PAIRS += [
    ("shipment full load client CPU, in turns", "BM_FullLoadBesideCurl/real_time:ours_cpu_us",
     "BM_FullLoadBesideCurl/real_time:curl_cpu_us"),
    ("shipment save client CPU, in turns", "BM_SaveBesideCurl/real_time:ours_cpu_us", "BM_SaveBesideCurl/real_time:curl_cpu_us"),
    ("pickup save client CPU, in turns", "BM_PickupSaveBesideCurl/real_time:ours_cpu_us",
     "BM_PickupSaveBesideCurl/real_time:curl_cpu_us"),
    ("standing pickup save client CPU, in turns", "BM_StandingPickupSaveBesideCurl/real_time:ours_cpu_us",
     "BM_StandingPickupSaveBesideCurl/real_time:curl_cpu_us"),
    # bench_infasigrep: a label scanned into the courier assignment (at most 3).
    ("courier scan client CPU, in turns", "BM_ScanBesideCurl/iterations:500/real_time:ours_cpu_us",
     "BM_ScanBesideCurl/iterations:500/real_time:curl_cpu_us"),
    # peer: libcurl posting the courier monitor refresh's two requests, each reply's table stream decoded into tables of the same fields (bench_infcontrolrep; at most 2).
    ("courier monitor refresh client CPU, in turns", "BM_RefreshBesideCurl/iterations:500/real_time:ours_cpu_us",
     "BM_RefreshBesideCurl/iterations:500/real_time:curl_cpu_us"),
]

# The grid against plain Qt views over the same rows (bench_widgets).
PAIRS += [
    ("grid open, data built / plain", "BM_GridOpenBuilt/iterations:1/manual_time", "BM_PlainOpenBuilt/iterations:1/manual_time"),
    ("grid open / plain", "BM_GridOpen/iterations:1/manual_time", "BM_PlainOpen/iterations:1/manual_time"),
    ("grid filter / proxy", "BM_GridFilter/iterations:1/manual_time", "BM_PlainFilter/iterations:1/manual_time"),
    ("grid filter / proxy attached", "BM_GridFilter/iterations:1/manual_time", "BM_PlainFilterAttached/iterations:1/manual_time"),
    # The tree's grouped model is built before its timing: both sides group rows already held.
    ("grid group / tree", "BM_GridGroup/iterations:1/manual_time", "BM_TreeGroup/iterations:1/manual_time"),
    ("grid scroll / plain", "BM_GridScroll/iterations:1/manual_time", "BM_PlainScroll/iterations:1/manual_time"),
]

# The towns-by-postcode drop-down typed key by key against the same prefix query (bench_lookups).
PAIRS += [
    ("postcode drop-down filter 60k / SQLite", "BM_DropdownPostcodeFilter/60k", "BM_SqlitePostcodePrefix/60k"),
    ("postcode drop-down filter 600k / SQLite", "BM_DropdownPostcodeFilter/600k", "BM_SqlitePostcodePrefix/600k"),
    ("postcode drop-down locate 60k / SQLite", "BM_DropdownPostcodeLocate/60k", "BM_SqlitePostcodeFirst/60k"),
    ("postcode drop-down locate 600k / SQLite", "BM_DropdownPostcodeLocate/600k", "BM_SqlitePostcodeFirst/600k"),
    ("drop-down filter 600k / 60k", "BM_DropdownPostcodeFilter/600k", "BM_DropdownPostcodeFilter/60k"),
    ("SQLite prefix 600k / 60k", "BM_SqlitePostcodePrefix/600k", "BM_SqlitePostcodePrefix/60k"),
    ("drop-down locate 600k / 60k", "BM_DropdownPostcodeLocate/600k", "BM_DropdownPostcodeLocate/60k"),
]

# How a step grows with the rows, beside what n log n allows: (label, larger run, smaller run,
# the larger run's time in the smaller's unit, n log n's growth). bench_dataset and bench_widgets.
GROWTH = [
    ("first sort after load 100k -> 1M", "BM_MemTableFirstSort/1000000/iterations:3", "BM_MemTableFirstSort/100000/iterations:3", 1.0, 12.0),
    ("sort 100k (warm, repeated) -> 1M", "BM_MemTableMillion/iterations:1:sort_s", "BM_MemTableSort", 1000.0, 12.0),
    ("grid group 60k -> 600k", "BM_GridGroup600k/iterations:1/manual_time", "BM_GridGroup/iterations:1/manual_time",
     1.0, 12.1),
]


# The stand-in server's roads beside SQLite doing the same work in-process (bench_offline, whose
# SQLite stores into the stand-in's own tables, indexes and note triggers; bench_pickupimport, a
# pickup file through the template and GrabaRecogidasImp beside its rows and their creation states
# in one transaction;
# bench_server: the server's CPU per fetch beside SQLite's CPU per stepping), and the insert save's
# CPU as the branch grows (bench_insertsave: flat is 1.00), beside SQLite running the procedure's
# statements prepared (alone, and with the server's stamps of the rows they insert; and that one
# taking turns with the server in one loop), and 16 clients saving at once beside 16 SQLite connections (time per save).
PAIRS += [
    ("offline upload 1,000 / SQLite transaction", "BM_UploadThroughTheWorker/real_time", "BM_InsertIntoSqliteInOneTransaction/real_time"),
    ("pickup import 10,000 / SQLite transaction", "BM_ImportThroughTheTemplate/real_time",
     "BM_InsertPickupsIntoSqliteInOneTransaction/real_time"),
    # The reports' fetch into their grids (bench_infenvios, bench_infrecogidas) beside the query stepped by SQLite.
    ("shipment report 80,000 / SQLite query", "BM_InfEnviosRejilla/real_time", "BM_SqliteInfEnvios/real_time"),
    ("pickups report 60,000 / SQLite query", "BM_InfRecogidasRejilla/real_time", "BM_SqliteInfRecogidas/real_time"),
    ("distribution report 60,000 / SQLite query", "BM_InfEnviosDisRejilla/real_time", "BM_SqliteInfEnviosDis/real_time"),
    ("fetch server CPU, 1 client / SQLite", "BM_ServerFetch/iterations:10/real_time/threads:1:server_cpu_per_fetch_ms",
     "BM_SqliteStepping/iterations:10/real_time/threads:1:cpu_time"),
    ("fetch server CPU, 4 clients / SQLite", "BM_ServerFetch/iterations:10/real_time/threads:4:server_cpu_per_fetch_ms",
     "BM_SqliteStepping/iterations:10/real_time/threads:4:cpu_time"),
    ("fetch server CPU, 16 clients / SQLite", "BM_ServerFetch/iterations:5/real_time/threads:16:server_cpu_per_fetch_ms",
     "BM_SqliteStepping/iterations:5/real_time/threads:16:cpu_time"),
    ("insert save server CPU 100k / 10k", "BM_InsertSaveServerCpu/100000/iterations:300/real_time:server_cpu_us",
     "BM_InsertSaveServerCpu/10000/iterations:300/real_time:server_cpu_us"),
    ("insert save server CPU 1M / 10k", "BM_InsertSaveServerCpu/1000000/iterations:300/real_time:server_cpu_us",
     "BM_InsertSaveServerCpu/10000/iterations:300/real_time:server_cpu_us"),
    ("save server CPU / SQLite prepared", "BM_InsertSaveServerCpu/10000/iterations:300/real_time:server_cpu_us",
     "BM_InsertSaveSqlitePrepared/10000/iterations:300/real_time:cpu_time"),
    ("save server CPU / SQLite + stamps", "BM_InsertSaveServerCpu/10000/iterations:300/real_time:server_cpu_us",
     "BM_InsertSaveSqlitePreparedStamped/10000/iterations:300/real_time:cpu_time"),
    ("save server CPU / SQLite + stamps, in turns", "BM_InsertSaveBesidePeer/10000/iterations:300/real_time:server_cpu_us",
     "BM_InsertSaveBesidePeer/10000/iterations:300/real_time:peer_cpu_us"),
    ("new shipments, 16 clients / SQLite", "BM_ConcurrentInsertSaves/iterations:50/real_time/threads:16",
     "BM_ConcurrentInsertSavesSqlite/iterations:50/real_time/threads:16"),
]

# The new pickup's save (bench_pickupsave): the server's CPU as the stored pickups grow (flat is
# 1.00), beside SQLite running the save's statements prepared, alone and taking turns with it.
PAIRS += [
    ("pickup save server CPU 100k / 10k", "BM_PickupSaveServerCpu/100000/iterations:300/real_time:server_cpu_us",
     "BM_PickupSaveServerCpu/10000/iterations:300/real_time:server_cpu_us"),
    ("pickup save server CPU 1M / 10k", "BM_PickupSaveServerCpu/1000000/iterations:300/real_time:server_cpu_us",
     "BM_PickupSaveServerCpu/10000/iterations:300/real_time:server_cpu_us"),
    ("pickup save server CPU / SQLite prepared", "BM_PickupSaveServerCpu/10000/iterations:300/real_time:server_cpu_us",
     "BM_PickupSaveSqlitePrepared/10000/iterations:300/real_time:cpu_time"),
    ("pickup save server CPU / SQLite, in turns", "BM_PickupSaveBesidePeer/10000/iterations:300/real_time:server_cpu_us",
     "BM_PickupSaveBesidePeer/10000/iterations:300/real_time:peer_cpu_us"),
]

# The courier scan's server CPU beside SQLite running its statements prepared, in turns (bench_scanserver; at most 2).
PAIRS += [
    ("scan server CPU / SQLite, in turns", "BM_ScanServerBesidePeer/iterations:500/real_time:server_cpu_us",
     "BM_ScanServerBesidePeer/iterations:500/real_time:peer_cpu_us"),
    ("scan lookup server CPU / SQLite", "BM_ScanLookupBesidePeer/iterations:500/real_time:server_cpu_us",
     "BM_ScanLookupBesidePeer/iterations:500/real_time:peer_cpu_us"),
    ("scan assignment server CPU / SQLite", "BM_ScanAssignmentBesidePeer/iterations:500/real_time:server_cpu_us",
     "BM_ScanAssignmentBesidePeer/iterations:500/real_time:peer_cpu_us"),
]


# The courier monitor's couriers query (bench_controlrepserver): the server's CPU with 50 couriers
# beside SQLite running the same query on its database file, and as the couriers grow.
PAIRS += [
    # peer: SQLite in-process stepping the same couriers query, counters and joins, on the server's database file with its indexes.
    ("monitor couriers server CPU 50 / SQLite", "BM_ControlRepServerCpu/50/iterations:200/real_time:server_cpu_us",
     "BM_ControlRepSqlite/50/iterations:200/real_time:cpu_time"),
]
GROWTH += [
    # peer: the same server's CPU for the same query with 5 couriers in the branch.
    ("monitor couriers server CPU 5 -> 50", "BM_ControlRepServerCpu/50/iterations:200/real_time:server_cpu_us",
     "BM_ControlRepServerCpu/5/iterations:200/real_time:server_cpu_us", 1.0, 12.4),
]

def medians(path, field="real_time"):
    out = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            out[b["run_name"]] = b[field]
            out[b["run_name"] + ":cpu_time"] = b["cpu_time"]
            for key, value in b.items():
                if isinstance(value, (int, float)) and key not in ("real_time", "cpu_time"):
                    out[b["run_name"] + ":" + key] = value
    return out


def main():
    for path in sys.argv[1:]:
        m = medians(path)
        print(path)
        for label, ours, reference in PAIRS:
            if ours in m and reference in m:
                print(f"  {label:32} {m[ours]:10.3f} / {m[reference]:10.3f} = {m[ours] / m[reference]:.2f}")
        for label, big, small, scale, nlogn in GROWTH:
            if big in m and small in m:
                print(f"  {label:32} {m[big] * scale:10.3f} / {m[small]:10.3f} = {m[big] * scale / m[small]:.2f} (n log n {nlogn:.1f})")
        cpu = medians(path, "cpu_time")
        for label, ours, reference in CPU_PAIRS:
            if ours in cpu and reference in cpu:
                print(f"  {label:32} {cpu[ours]:10.3f} / {cpu[reference]:10.3f} = {cpu[ours] / cpu[reference]:.2f}")


if __name__ == "__main__":
    main()
