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
    # peer: SQLite in memory holding the same 60,000 rows writes them out as SQL text.
    ("stream encode / SQLite dump", "BM_TableStreamEncode", "BM_SqliteDump"),
    # peer: SQLite in memory holding the same 60,000 rows serialises its database image to bytes.
    ("stream encode / SQLite serialize", "BM_TableStreamEncode", "BM_SqliteSerialize"),
    # peer: the stream's bytes copied into new memory, the floor of encoding them.
    ("stream encode / memcpy", "BM_TableStreamEncode", "BM_StreamBytesMemcpy"),
    # peer: the same 60,000 rows inserted into a new SQLite table in memory from prepared values.
    ("stream decode / SQLite load", "BM_TableStreamDecode", "BM_SqliteLoad"),
    # peer: the stream's bytes copied into new memory, the floor of decoding them.
    ("stream decode / memcpy", "BM_TableStreamDecode", "BM_StreamBytesMemcpy"),
    # peer: the memory SQLite in memory holds once the same 60,000 rows are inserted.
    ("table RSS / SQLite in memory", "BM_MemTableMemory/iterations:1:held_mib", "BM_SqliteMemory/iterations:1:held_mib"),
    # peer: SQLite's peak memory while inserting the same 60,000 rows.
    ("decode peak RSS / SQLite load", "BM_MemTableMemory/iterations:1:peak_mib", "BM_SqliteMemory/iterations:1:peak_mib"),
    # peer: SQLite stepping the rowids of the same condition over the same 100,000 rows (the row counts compared).
    ("filter", "BM_MemTableFilter", "BM_SqliteFilter"),
    # peer: SQLite stepping the rowids of the same 100,000 rows ordered by the same two columns.
    ("sort", "BM_MemTableSort", "BM_SqliteSort"),
    # peer: SQLite finding the first row of the same two-column key over the same 100,000 rows (LIMIT 1).
    ("locate", "BM_MemTableLocate", "BM_SqliteLocate"),
    # peer: a million rows inserted into SQLite in memory from prepared values.
    ("1M rows load", "BM_MemTableMillion/iterations:1:load_s", "BM_SqliteMillion/iterations:1:load_s"),
    # peer: SQLite stepping the rowids of the same condition over the million rows.
    ("1M rows filter", "BM_MemTableMillion/iterations:1:filter_s", "BM_SqliteMillion/iterations:1:filter_s"),
    # peer: SQLite stepping the million rows' rowids in the same order.
    ("1M rows sort", "BM_MemTableMillion/iterations:1:sort_s", "BM_SqliteMillion/iterations:1:sort_s"),
    # peer: SQLite's million rows backed up into a database file.
    ("1M rows save", "BM_MemTableMillion/iterations:1:save_s", "BM_SqliteMillion/iterations:1:save_s"),
    # peer: SQLite's database file read back into memory.
    ("1M rows reload", "BM_MemTableMillion/iterations:1:reload_s", "BM_SqliteMillion/iterations:1:reload_s"),
    # peer: the memory SQLite in memory holds with the million rows.
    ("1M rows RSS held", "BM_MemTableMillion/iterations:1:held_mib", "BM_SqliteMillion/iterations:1:held_mib"),
    # peer: SQLite's peak memory over its load, filter, sort and save.
    ("1M rows peak RSS", "BM_MemTableMillion/iterations:1:peak_mib", "BM_SqliteMillion/iterations:1:peak_mib"),
    # peer: SQLite's peak memory over reading its file back.
    ("1M rows reload peak RSS", "BM_MemTableMillion/iterations:1:reload_peak_mib", "BM_SqliteMillion/iterations:1:reload_peak_mib"),
    # peer: a reused libcurl easy handle posting the channel's request bytes with its headers, the reply collected.
    ("call, 1 thread", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time", "BM_CurlEasyPost/iterations:1000/repeats:5/real_time"),
    # peer: eight threads, each a reused libcurl easy handle posting the same request bytes.
    ("call, 8 threads", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time/threads:8",
     "BM_CurlEasyPost/iterations:1000/repeats:5/real_time/threads:8"),
    # peer: SQLite reading the same rows of the three tables from a database file and writing them to a new one.
    ("cache first sync / SQLite copy", "BM_LocalCacheFirstSync/process_time/real_time", "BM_SqliteCopyFile/process_time/real_time"),
    # peer: SQLite reading every row of the same three tables from a database file.
    ("cache first sync / SQLite load", "BM_LocalCacheFirstSync/process_time/real_time", "BM_SqliteLoadFile/process_time/real_time"),
    # peer: SQLite reading every row of the same three tables from a database file (this process's CPU).
    ("cache first sync CPU / SQLite load", "BM_LocalCacheFirstSync/process_time/real_time:cpu_time",
     "BM_SqliteLoadFile/process_time/real_time:cpu_time"),
    # peer: SQLite reading every row of the same three tables from a database file.
    ("cache warm start / SQLite load", "BM_LocalCacheWarmStart/process_time/real_time", "BM_SqliteLoadFile/process_time/real_time"),
    # peer: the same login road on an empty working folder, every table fetched whole.
    ("login, warm / cold cache", "BM_StartupWarmCache/iterations:5/manual_time", "BM_StartupColdCache/iterations:5/manual_time"),
    # peer: SQLite reading the same rows into a QVariant a cell and a QVariantList a row, as QSqlQuery gives them.
    ("warm start / SQLite to QVariant", "BM_LocalCacheWarmStart/process_time/real_time", "BM_SqliteLoadFileQVariants/real_time"),
    # peer: a reused libcurl handle posting the captured request, its reply's table stream decoded into the same 38 tables.
    ("shipment full load / curl + decoder", "BM_CargaEnvioCompleto/real_time", "BM_CurlCargaEnvioCompleto/real_time"),
    # peer: reused libcurl handles posting the two captured requests, their table streams decoded into the same tables.
    ("pickup show / curl + decoder", "BM_MuestraRecogida/real_time", "BM_CurlMuestraRecogida/real_time"),
    # peer: a reused libcurl handle posting the captured PA_GRABA_ENVIO request, its reply read into a message.
    ("shipment save / curl post", "BM_GrabaEnvioServidor/real_time", "BM_CurlGrabaEnvio/real_time"),
    # peer: a reused libcurl handle posting the captured GrabaRecogida request under a newly reserved code, each post storing a new pickup.
    ("pickup save / curl post", "BM_GrabaRecogida/real_time", "BM_CurlGrabaRecogida/real_time"),
]

# Compared on the CPU time of the calling threads rather than the real time.
CPU_PAIRS = [
    # peer: a reused libcurl easy handle posting the channel's request bytes with its headers, the reply collected.
    ("call client CPU, 1 thread", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time",
     "BM_CurlEasyPost/iterations:1000/repeats:5/real_time"),
    # peer: eight threads, each a reused libcurl easy handle posting the same request bytes.
    ("call client CPU, 8 threads", "BM_HttpChannelCall/iterations:1000/repeats:5/real_time/threads:8",
     "BM_CurlEasyPost/iterations:1000/repeats:5/real_time/threads:8"),
    # peer: a reused libcurl handle posting the captured request, its reply's table stream decoded into the same 38 tables.
    ("shipment full load client CPU", "BM_CargaEnvioCompleto/real_time", "BM_CurlCargaEnvioCompleto/real_time"),
    # peer: reused libcurl handles posting the two captured requests, their table streams decoded into the same tables.
    ("pickup show client CPU", "BM_MuestraRecogida/real_time", "BM_CurlMuestraRecogida/real_time"),
    # peer: a reused libcurl handle posting the captured PA_GRABA_ENVIO request, its reply read into a message.
    ("shipment save client CPU", "BM_GrabaEnvioServidor/real_time", "BM_CurlGrabaEnvio/real_time"),
    # peer: a reused libcurl handle posting the captured GrabaRecogida request under a newly reserved code.
    ("pickup save client CPU", "BM_GrabaRecogida/real_time", "BM_CurlGrabaRecogida/real_time"),
]

# The two loads, and the three saves (bench_standingsave the standing pickup's), in turns in one
# loop: each side's CPU from its own counter.
PAIRS += [
    # peer: the same libcurl post and table-stream decode into the 38 tables, in turns with the client's load.
    ("shipment full load client CPU, in turns", "BM_FullLoadBesideCurl/real_time:ours_cpu_us",
     "BM_FullLoadBesideCurl/real_time:curl_cpu_us"),
    # peer: the same libcurl post of the save's bytes, its reply read into a message, in turns with the client's save.
    ("shipment save client CPU, in turns", "BM_SaveBesideCurl/real_time:ours_cpu_us", "BM_SaveBesideCurl/real_time:curl_cpu_us"),
    # peer: the same libcurl post under a newly reserved code, in turns with the client's save.
    ("pickup save client CPU, in turns", "BM_PickupSaveBesideCurl/real_time:ours_cpu_us",
     "BM_PickupSaveBesideCurl/real_time:curl_cpu_us"),
    # peer: the same libcurl post of the PA_GRABA_RECFIJA bytes, its reply read into a message, in turns.
    ("standing pickup save client CPU, in turns", "BM_StandingPickupSaveBesideCurl/real_time:ours_cpu_us",
     "BM_StandingPickupSaveBesideCurl/real_time:curl_cpu_us"),
    # bench_infasigrep: a new label of 5,200 shipments of the day scanned into the courier assignment (at most 2).
    # peer: libcurl posting the scan's two requests, the lookup's table stream decoded into a table, the assignment's outputs read.
    ("courier scan client CPU, in turns", "BM_ScanBesideCurl/iterations:500/real_time:ours_cpu_us",
     "BM_ScanBesideCurl/iterations:500/real_time:curl_cpu_us"),
    # peer: libcurl posting the courier monitor refresh's two requests, each reply's table stream decoded into tables of the same fields (bench_infcontrolrep; at most 2).
    ("courier monitor refresh client CPU, in turns", "BM_RefreshBesideCurl/iterations:500/real_time:ours_cpu_us",
     "BM_RefreshBesideCurl/iterations:500/real_time:curl_cpu_us"),
]

# The grid against plain Qt views over the same rows (bench_widgets).
PAIRS += [
    # peer: a QStandardItemModel built from the same rows and a QTableView shown over it.
    ("grid open, data built / plain", "BM_GridOpenBuilt/iterations:1/manual_time", "BM_PlainOpenBuilt/iterations:1/manual_time"),
    # peer: a QTableView shown over a QStandardItemModel already holding the same rows.
    ("grid open / plain", "BM_GridOpen/iterations:1/manual_time", "BM_PlainOpen/iterations:1/manual_time"),
    # peer: a QSortFilterProxyModel filtering the same "starts with MA" on V_POB, the view detached.
    ("grid filter / proxy", "BM_GridFilter/iterations:1/manual_time", "BM_PlainFilter/iterations:1/manual_time"),
    # peer: the same QSortFilterProxyModel filter with the view kept attached.
    ("grid filter / proxy attached", "BM_GridFilter/iterations:1/manual_time", "BM_PlainFilterAttached/iterations:1/manual_time"),
    # The tree's grouped model is built before its timing: both sides group rows already held.
    # peer: a QTreeView shown over a grouped QStandardItemModel built from the same rows outside the timer, every group expanded.
    ("grid group / tree", "BM_GridGroup/iterations:1/manual_time", "BM_TreeGroup/iterations:1/manual_time"),
    # peer: a QTableView over the same rows scrolled page by page at the same row height and viewport.
    ("grid scroll / plain", "BM_GridScroll/iterations:1/manual_time", "BM_PlainScroll/iterations:1/manual_time"),
]

# The quantities pivot's build on the client (bench_pivot).
PAIRS += [
    # peer: the same 60,000 rows summed by their pair of dimensions in a QHash, read from the same memory table.
    ("pivot 60k by two dimensions / hash map", "BM_PivotDosDimensiones/60000/real_time", "BM_HashDosDimensiones/60000/real_time"),
]

# The quantities pivot's table on the stand-in (bench_estcuadrcant): parcels by origin branch and
# service type over 60,000 and 600,000 shipments of an administrator's session.
PAIRS += [
    # peer: SQLite stepping the template's grouping with the same condition and order on the server's file (its indexes).
    ("pivot table 600k fetch / SQLite grouping", "BM_EstCuadrCantCliente/600000/real_time", "BM_SqliteEstCuadrCant/600000/real_time"),
    # peer: SQLite's CPU stepping the same grouping in-process on the server's file.
    ("pivot table 600k server CPU / SQLite", "BM_EstCuadrCantServidorCpu/600000/real_time:server_cpu_ms",
     "BM_SqliteEstCuadrCant/600000/real_time:cpu_time"),
]

# The towns-by-postcode drop-down typed key by key against the same prefix query (bench_lookups).
PAIRS += [
    # peer: SQLite in memory stepping the towns of each typed prefix through an index on the postcode.
    ("postcode drop-down filter 60k / SQLite", "BM_DropdownPostcodeFilter/60k", "BM_SqlitePostcodePrefix/60k"),
    # peer: SQLite in memory stepping the towns of each typed prefix through an index on the postcode.
    ("postcode drop-down filter 600k / SQLite", "BM_DropdownPostcodeFilter/600k", "BM_SqlitePostcodePrefix/600k"),
    # peer: SQLite in memory finding the first town of each typed prefix through the index.
    ("postcode drop-down locate 60k / SQLite", "BM_DropdownPostcodeLocate/60k", "BM_SqlitePostcodeFirst/60k"),
    # peer: SQLite in memory finding the first town of each typed prefix through the index.
    ("postcode drop-down locate 600k / SQLite", "BM_DropdownPostcodeLocate/600k", "BM_SqlitePostcodeFirst/600k"),
    # peer: the same drop-down over ten times fewer towns.
    ("drop-down filter 600k / 60k", "BM_DropdownPostcodeFilter/600k", "BM_DropdownPostcodeFilter/60k"),
    # peer: the same SQLite prefix query over ten times fewer towns.
    ("SQLite prefix 600k / 60k", "BM_SqlitePostcodePrefix/600k", "BM_SqlitePostcodePrefix/60k"),
    # peer: the same locate over ten times fewer towns.
    ("drop-down locate 600k / 60k", "BM_DropdownPostcodeLocate/600k", "BM_DropdownPostcodeLocate/60k"),
]

# The town-name and street-name drop-downs typed key by key against the same prefix stepped by
# SQLite through an index (bench_lookups), with their bounds: at most 1.0 of SQLite, and flat per
# key as the towns and streets grow tenfold (at most 1.5: a search of ten times the rows takes a
# few more steps and misses the cache more often).
PAIRS += [
    # peer: SQLite in memory stepping the towns of each typed prefix through a NOCASE index on the name, the first by town code taken.
    ("town drop-down 8k / SQLite", "BM_DropdownTownLocate/8k", "BM_SqliteTownPrefix/8k"),
    # peer: SQLite in memory stepping the towns of each typed prefix through a NOCASE index on the name, the first by town code taken.
    ("town drop-down 80k / SQLite", "BM_DropdownTownLocate/80k", "BM_SqliteTownPrefix/80k"),
    # peer: SQLite in memory stepping the town's streets of each typed prefix through an index on the town and the name (NOCASE).
    ("street drop-down 50k / SQLite", "BM_DropdownStreetLocate/50k", "BM_SqliteStreetPrefix/50k"),
    # peer: SQLite in memory stepping the town's streets of each typed prefix through an index on the town and the name (NOCASE).
    ("street drop-down 500k / SQLite", "BM_DropdownStreetLocate/500k", "BM_SqliteStreetPrefix/500k"),
    # peer: the same drop-down over ten times fewer towns.
    ("town drop-down 80k / 8k", "BM_DropdownTownLocate/80k", "BM_DropdownTownLocate/8k"),
    # peer: the same SQLite prefix over ten times fewer towns.
    ("SQLite town prefix 80k / 8k", "BM_SqliteTownPrefix/80k", "BM_SqliteTownPrefix/8k"),
    # peer: the same drop-down over ten times fewer streets.
    ("street drop-down 500k / 50k", "BM_DropdownStreetLocate/500k", "BM_DropdownStreetLocate/50k"),
    # peer: the same SQLite prefix over ten times fewer streets.
    ("SQLite street prefix 500k / 50k", "BM_SqliteStreetPrefix/500k", "BM_SqliteStreetPrefix/50k"),
]
# The largest ratio a pair may show, printed beside it.
BOUNDS = {
    "town drop-down 8k / SQLite": 1.0,
    "town drop-down 80k / SQLite": 1.0,
    "street drop-down 50k / SQLite": 1.0,
    "street drop-down 500k / SQLite": 1.0,
    "town drop-down 80k / 8k": 1.5,
    "street drop-down 500k / 50k": 1.5,
}

# How a step grows with the rows, beside what n log n allows: (label, larger run, smaller run,
# the larger run's time in the smaller's unit, n log n's growth). bench_dataset and bench_widgets.
GROWTH = [
    # peer: the same first sort after a load of 100,000 rows.
    ("first sort after load 100k -> 1M", "BM_MemTableFirstSort/1000000/iterations:3", "BM_MemTableFirstSort/100000/iterations:3", 1.0, 12.0),
    # peer: the same warm sort of 100,000 rows.
    ("sort 100k (warm, repeated) -> 1M", "BM_MemTableMillion/iterations:1:sort_s", "BM_MemTableSort", 1000.0, 12.0),
    # peer: the same month's computation for 5 couriers; linear growth is 10 (bench_facturasrep).
    ("courier invoicing 5 -> 50 couriers", "BM_FacturasRep/50/real_time", "BM_FacturasRep/5/real_time", 1.0, 10.0),
    # peer: the grid's grouping of the same 60,000 rows.
    ("grid group 60k -> 600k", "BM_GridGroup600k/iterations:1/manual_time", "BM_GridGroup/iterations:1/manual_time",
     1.0, 12.1),
    # peer: the pivot's build of the same kind of rows, ten times fewer (bench_pivot).
    ("pivot by two dimensions 6k -> 60k", "BM_PivotDosDimensiones/60000/real_time", "BM_PivotDosDimensiones/6000/real_time", 1.0, 12.6),
    ("pivot by two dimensions 60k -> 600k", "BM_PivotDosDimensiones/600000/real_time", "BM_PivotDosDimensiones/60000/real_time", 1.0, 12.1),
    # peer: the quantities pivot's table fetched over the last day's 60,000 shipments of the same file (bench_estcuadrcant).
    ("pivot table server CPU 60k -> 600k", "BM_EstCuadrCantServidorCpu/600000/real_time:server_cpu_ms",
     "BM_EstCuadrCantServidorCpu/60000/real_time:server_cpu_ms", 1.0, 12.1),
    ("pivot table SQLite 60k -> 600k", "BM_SqliteEstCuadrCant/600000/real_time", "BM_SqliteEstCuadrCant/60000/real_time", 1.0, 12.1),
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
    # peer: SQLite inserting the same 1,000 rows into the stand-in's shipments' table, indexes and note triggers in one transaction.
    ("offline upload 1,000 / SQLite transaction", "BM_UploadThroughTheWorker/real_time", "BM_InsertIntoSqliteInOneTransaction/real_time"),
    # peer: SQLite running FacturasRep's declared statements for the same 50 couriers' month in one transaction (bench_facturasrep).
    ("courier invoicing 50 couriers / SQLite transaction", "BM_FacturasRep/50/real_time", "BM_SqliteFacturasRep/50/real_time"),
    # peer: SQLite inserting the same pickups and each one's creation state into the stand-in's own tables in one transaction.
    ("pickup import 10,000 / SQLite transaction", "BM_ImportThroughTheTemplate/10000/real_time",
     "BM_InsertPickupsIntoSqliteInOneTransaction/real_time"),
    # The reports' fetch into their grids (bench_infenvios, bench_infrecogidas) beside the query stepped by SQLite.
    # peer: SQLite stepping INF_ENVIOS's query of the same day on the server's file, every column read.
    ("shipment report 80,000 / SQLite query", "BM_InfEnviosRejilla/80000/real_time", "BM_SqliteInfEnvios/80000/real_time"),
    # peer: SQLite stepping INF_RECOGIDAS's query of the same day on the server's file, every column read.
    ("pickups report 60,000 / SQLite query", "BM_InfRecogidasRejilla/60000/real_time", "BM_SqliteInfRecogidas/60000/real_time"),
    # peer: SQLite stepping the distribution report's query on the server's file, every column read.
    ("distribution report 60,000 / SQLite query", "BM_InfEnviosDisRejilla/real_time", "BM_SqliteInfEnviosDis/real_time"),
    # peer: SQLite in-process stepping the same 60,000 x 40 rows of the same file, each cell read in its storage class.
    ("fetch server CPU, 1 client / SQLite", "BM_ServerFetch/iterations:10/real_time/threads:1:server_cpu_per_fetch_ms",
     "BM_SqliteStepping/iterations:10/real_time/threads:1:cpu_time"),
    # peer: four threads, each SQLite stepping the same rows on a connection of its own.
    ("fetch server CPU, 4 clients / SQLite", "BM_ServerFetch/iterations:10/real_time/threads:4:server_cpu_per_fetch_ms",
     "BM_SqliteStepping/iterations:10/real_time/threads:4:cpu_time"),
    # peer: sixteen threads, each SQLite stepping the same rows on a connection of its own.
    ("fetch server CPU, 16 clients / SQLite", "BM_ServerFetch/iterations:5/real_time/threads:16:server_cpu_per_fetch_ms",
     "BM_SqliteStepping/iterations:5/real_time/threads:16:cpu_time"),
    # peer: the same save's server CPU over a branch of 10,000 shipments.
    ("insert save server CPU 100k / 10k", "BM_InsertSaveServerCpu/100000/iterations:300/real_time:server_cpu_us",
     "BM_InsertSaveServerCpu/10000/iterations:300/real_time:server_cpu_us"),
    # peer: the same save's server CPU over a branch of 10,000 shipments.
    ("insert save server CPU 1M / 10k", "BM_InsertSaveServerCpu/1000000/iterations:300/real_time:server_cpu_us",
     "BM_InsertSaveServerCpu/10000/iterations:300/real_time:server_cpu_us"),
    # peer: SQLite running PA_GRABA_ENVIO's refusal, check and writes kept prepared on the same file, one transaction a save.
    ("save server CPU / SQLite prepared", "BM_InsertSaveServerCpu/10000/iterations:300/real_time:server_cpu_us",
     "BM_InsertSaveSqlitePrepared/10000/iterations:300/real_time:cpu_time"),
    # peer: the same prepared statements, the inserted rows stamped by the server's U_GUID and row version statements.
    ("save server CPU / SQLite + stamps", "BM_InsertSaveServerCpu/10000/iterations:300/real_time:server_cpu_us",
     "BM_InsertSaveSqlitePreparedStamped/10000/iterations:300/real_time:cpu_time"),
    # peer: the stamping SQLite peer on a copy of the file, in turns with the server's save.
    ("save server CPU / SQLite + stamps, in turns", "BM_InsertSaveBesidePeer/10000/iterations:300/real_time:server_cpu_us",
     "BM_InsertSaveBesidePeer/10000/iterations:300/real_time:peer_cpu_us"),
    # peer: sixteen threads, each SQLite running PA_GRABA_ENVIO's statements prepared on a connection of its own to the same file.
    ("new shipments, 16 clients / SQLite", "BM_ConcurrentInsertSaves/iterations:50/real_time/threads:16",
     "BM_ConcurrentInsertSavesSqlite/iterations:50/real_time/threads:16"),
]

# The reports and the import a user scales by rows, against ten times fewer (bench_infrecogidas,
# bench_infenvios, bench_pickupimport).
GROWTH += [
    # peer: the same report's fetch into its grid of a day of 6,000 pickups from the same file.
    ("pickups report 6,000 -> 60,000", "BM_InfRecogidasRejilla/60000/real_time", "BM_InfRecogidasRejilla/6000/real_time", 1.0, 12.6),
    # peer: the same report's fetch into its grid of a day of 8,000 shipments from the same file.
    ("shipment report 8,000 -> 80,000", "BM_InfEnviosRejilla/80000/real_time", "BM_InfEnviosRejilla/8000/real_time", 1.0, 12.6),
    # peer: the same pass's import of a file of 1,000 pickups.
    ("pickup import 1,000 -> 10,000", "BM_ImportThroughTheTemplate/10000/real_time", "BM_ImportThroughTheTemplate/1000/real_time",
     1.0, 13.3),
]

# The new pickup's save (bench_pickupsave): the server's CPU as the stored pickups grow (flat is
# 1.00), beside SQLite running the save's statements prepared, alone and taking turns with it.
PAIRS += [
    # peer: the same save's server CPU over 10,000 stored pickups.
    ("pickup save server CPU 100k / 10k", "BM_PickupSaveServerCpu/100000/iterations:300/real_time:server_cpu_us",
     "BM_PickupSaveServerCpu/10000/iterations:300/real_time:server_cpu_us"),
    # peer: the same save's server CPU over 10,000 stored pickups.
    ("pickup save server CPU 1M / 10k", "BM_PickupSaveServerCpu/1000000/iterations:300/real_time:server_cpu_us",
     "BM_PickupSaveServerCpu/10000/iterations:300/real_time:server_cpu_us"),
    # peer: SQLite running the pickup save's checks, inserts with stamps and reply row kept prepared, one transaction a save.
    ("pickup save server CPU / SQLite prepared", "BM_PickupSaveServerCpu/10000/iterations:300/real_time:server_cpu_us",
     "BM_PickupSaveSqlitePrepared/10000/iterations:300/real_time:cpu_time"),
    # peer: the same SQLite peer on a copy of the file, in turns with the server's save.
    ("pickup save server CPU / SQLite, in turns", "BM_PickupSaveBesidePeer/10000/iterations:300/real_time:server_cpu_us",
     "BM_PickupSaveBesidePeer/10000/iterations:300/real_time:peer_cpu_us"),
]

# The courier scan's server CPU beside SQLite running its statements prepared, in turns (bench_scanserver):
# in-process, and behind an HTTP server of the same transport (at most 1.5); and as the day grows.
PAIRS += [
    # peer: SQLite in-process running the lookup and the procedure's statements prepared, with the stamps.
    ("scan server CPU / SQLite, in turns", "BM_ScanServerBesidePeer/iterations:500/real_time:server_cpu_us",
     "BM_ScanServerBesidePeer/iterations:500/real_time:peer_cpu_us"),
    # peer: SQLite in-process running the lookup's query prepared.
    ("scan lookup server CPU / SQLite", "BM_ScanLookupBesidePeer/iterations:500/real_time:server_cpu_us",
     "BM_ScanLookupBesidePeer/iterations:500/real_time:peer_cpu_us"),
    # peer: SQLite in-process running the procedure's statements prepared, with the stamps.
    ("scan assignment server CPU / SQLite", "BM_ScanAssignmentBesidePeer/iterations:500/real_time:server_cpu_us",
     "BM_ScanAssignmentBesidePeer/iterations:500/real_time:peer_cpu_us"),
    # peer: a libmicrohttpd server with velda-server's flags running those statements on the same requests, answering the server's bytes.
    ("scan server CPU / HTTP + SQLite, in turns", "BM_ScanServerBesideHttpPeer/iterations:500/real_time:server_cpu_us",
     "BM_ScanServerBesideHttpPeer/iterations:500/real_time:peer_cpu_us"),
]
# A scan's server CPU with ten times the shipments of the day, times ten scans: the whole day's assignment.
GROWTH += [
    ("scan server CPU, day 1,000 -> 10,000", "BM_ScanServerByDay/10000/iterations:100/real_time:server_cpu_us",
     "BM_ScanServerByDay/1000/iterations:100/real_time:server_cpu_us", 10.0, 13.3),
]

# Figures beside nothing but their goal, kept in the log from run to run: (label, benchmark, goal).
# bench_startup: the login's press to the main window ready and idle on the demo data, in ms.
GOALS = [
    # peer: none; its own previous figure in the log
    ("login -> main window, warm cache", "BM_StartupWarmCache/iterations:5/manual_time", 100.0),
    # peer: none; its own previous figure in the log
    ("login -> main window, cold cache", "BM_StartupColdCache/iterations:5/manual_time", 300.0),
]


# The courier monitor's couriers query (bench_controlrepserver): the server's CPU with 50 couriers
# beside SQLite running the same query on its database file, and as the couriers grow.
PAIRS += [
    # peer: SQLite in-process stepping the same couriers query, counters and joins, on the server's database file with its indexes.
    ("monitor couriers server CPU 50 / SQLite", "BM_ControlRepServerCpu/50/iterations:200/real_time:server_cpu_us",
     "BM_ControlRepSqlite/50/iterations:200/real_time:cpu_time"),
    # peer: SQLite in-process stepping the server's own answer to the same fragment, the same values bound, without the session's rights.
    ("monitor couriers server CPU 50 / SQLite answer", "BM_ControlRepServerCpu/50/iterations:200/real_time:server_cpu_us",
     "BM_ControlRepSqliteAnswer/50/iterations:200/real_time:cpu_time"),
]
GROWTH += [
    # peer: the same server's CPU for the same query with 5 couriers in the branch.
    ("monitor couriers server CPU 5 -> 50", "BM_ControlRepServerCpu/50/iterations:200/real_time:server_cpu_us",
     "BM_ControlRepServerCpu/5/iterations:200/real_time:server_cpu_us", 1.0, 12.4),
]

# The urban service's load of 200 lines and save of a new 200-line service (bench_services), at
# the shipment's targets: the load's client CPU at most 1.2 of curl + decoder, the save's at most 3
# of the curl post; the server's CPU at most 2 of SQLite running the same statements prepared.
PAIRS += [
    # peer: a reused libcurl handle posting the captured request, its reply's table stream decoded into the same four tables.
    ("service load 200 / curl + decoder", "BM_CargaServicioCompleto/real_time", "BM_CurlCargaServicioCompleto/real_time"),
    # peer: a reused libcurl handle posting the client's GrabaServicio bytes of a newly numbered service, its reply read.
    ("service save 200 / curl post", "BM_GrabaServicio/real_time", "BM_CurlGrabaServicio/real_time"),
    # peer: the same libcurl post and table-stream decode into the four tables, in turns (at most 1.2).
    ("service load client CPU, in turns", "BM_ServiceLoadBesideCurl/real_time:ours_cpu_us",
     "BM_ServiceLoadBesideCurl/real_time:curl_cpu_us"),
    # peer: the same libcurl post of a newly numbered service's bytes, its reply read, in turns (at most 3).
    ("service save client CPU, in turns", "BM_ServiceSaveBesideCurl/real_time:ours_cpu_us",
     "BM_ServiceSaveBesideCurl/real_time:curl_cpu_us"),
]
PAIRS += [
    # peer: SQLite in-process on a copy of the server's file running the save's checks, next ids, inserts with GUID and row version and read-backs prepared, one transaction, in turns (at most 2).
    ("service save server CPU / SQLite, in turns", "BM_ServiceSaveBesidePeer/iterations:60/real_time:server_cpu_us",
     "BM_ServiceSaveBesidePeer/iterations:60/real_time:peer_cpu_us"),
    # peer: SQLite in-process stepping the same service's rows of its four tables prepared, filtered by the customer's read rights (header and delivery notes of its branch and customer, lines and units by an EXISTS on their service's key), in turns (at most 2).
    ("service load server CPU / SQLite, in turns", "BM_ServiceLoadBesidePeer/iterations:200/real_time:server_cpu_us",
     "BM_ServiceLoadBesidePeer/iterations:200/real_time:peer_cpu_us"),
    # peer: the same SQLite save prepared, alone.
    ("service save server CPU / SQLite prepared", "BM_GrabaServicioServerCpu/iterations:60/real_time:server_cpu_us",
     "BM_GrabaServicioSqlitePrepared/iterations:60/real_time:cpu_time"),
]
CPU_PAIRS += [
    # peer: a reused libcurl handle posting the captured request, its reply's table stream decoded into the same four tables.
    ("service load client CPU", "BM_CargaServicioCompleto/real_time", "BM_CurlCargaServicioCompleto/real_time"),
    # peer: a reused libcurl handle posting the client's GrabaServicio bytes of a newly numbered service.
    ("service save client CPU", "BM_GrabaServicio/real_time", "BM_CurlGrabaServicio/real_time"),
]
# The receipts download (bench_receipts).
PAIRS += [
    # peer: a reused libcurl handle posting the worker's captured requests (login, ZIP, 21 pieces; the new token put in), the pieces written to a file renamed when whole.
    ("receipts 20 MB / curl posts", "BM_ReceiptsThroughTheWorker/real_time", "BM_ReceiptsCurlPosts/real_time"),
]

# The customer's invoices report (bench_inffacturas): its fetch of the invoices and their four
# details into the grid beside the same five statements stepped by SQLite on the server's file, and
# how it grows from 10,000 to 100,000 invoices.
PAIRS += [
    # peer: SQLite stepping the queries of INF_FACTURAS and its four details with the report's fragments of the same day on the server's file, every column read, the row counts checked.
    ("invoices report 10,000 / SQLite queries", "BM_InfFacturasRejilla/10000/real_time", "BM_SqliteInfFacturas/10000/real_time"),
    # peer: the same five statements of a day of 100,000 invoices.
    ("invoices report 100,000 / SQLite queries", "BM_InfFacturasRejilla/100000/real_time", "BM_SqliteInfFacturas/100000/real_time"),
]
GROWTH += [
    # peer: the same report's fetch into its grid of a day of 10,000 invoices from the same file.
    ("invoices report 10,000 -> 100,000", "BM_InfFacturasRejilla/100000/real_time", "BM_InfFacturasRejilla/10000/real_time", 1.0, 12.5),
]

# The collections report (bench_infaux): INF_AUX's 60,000 rows fetched, marked and totalled in the
# grid beside SQLite fetching them into a table, marking and summing them in cents; the deposit
# of 10,000 collections by PA_INGRESA_ENV_AUX beside SQLite running the same UPDATEs in one
# transaction; and both as the rows grow tenfold.
PAIRS += [
    ("collections mark and total 60,000 / SQLite", "BM_InfAuxMarcaYTotaliza/60000/real_time",
     "BM_SqliteInfAuxMarcaYTotaliza/60000/real_time"),
    ("collections deposit 10,000 / SQLite transaction", "BM_IngresaEnvAux/10000/real_time",
     "BM_SqliteIngresaEnvAux/10000/real_time"),
]
GROWTH += [
    ("collections mark and total 6,000 -> 60,000", "BM_InfAuxMarcaYTotaliza/60000/real_time",
     "BM_InfAuxMarcaYTotaliza/6000/real_time", 1.0, 12.6),
    ("collections deposit 1,000 -> 10,000", "BM_IngresaEnvAux/10000/real_time", "BM_IngresaEnvAux/1000/real_time", 1.0, 13.3),
]


# The charges report (bench_infcargos) on a day of 60,000 charges of a branch session and on one of
# 6,000: its fetch into the grid beside SQLite stepping the same query on the server's file; the
# server's CPU for the fetch beside SQLite's; the client's fetch and decode into the grid's table
# beside libcurl posting the same bytes with the table-stream decoder, apart and in turns.
PAIRS += [
    # peer: SQLite stepping INF_CARGOS's query with the report's fragment of the same day on the server's file (its indexes), every column read.
    ("charges report 60,000 / SQLite query", "BM_InfCargosRejilla/60000/real_time", "BM_SqliteInfCargos/60000/real_time"),
    # peer: the same SQLite query of a day of 6,000 charges.
    ("charges report 6,000 / SQLite query", "BM_InfCargosRejilla/6000/real_time", "BM_SqliteInfCargos/6000/real_time"),
    # peer: SQLite's CPU stepping the same query in-process on the server's file, every column read.
    ("charges report server CPU 60,000 / SQLite", "BM_InfCargosServidorCpu/60000/real_time:server_cpu_ms",
     "BM_SqliteInfCargos/60000/real_time:cpu_time"),
    # peer: SQLite's CPU stepping the same query of a day of 6,000 charges.
    ("charges report server CPU 6,000 / SQLite", "BM_InfCargosServidorCpu/6000/real_time:server_cpu_ms",
     "BM_SqliteInfCargos/6000/real_time:cpu_time"),
    # peer: a reused libcurl handle posting the report's captured request, its reply's table stream decoded into a table of the grid's fields.
    ("charges report fetch 60,000 / curl + decoder", "BM_InfCargosCliente/60000/real_time", "BM_CurlInfCargos/60000/real_time"),
    # peer: the same libcurl post and decode, in turns with the client's fetch (each side's CPU).
    ("charges report fetch client CPU 60,000, in turns", "BM_InfCargosBesideCurl/60000/real_time:ours_cpu_us",
     "BM_InfCargosBesideCurl/60000/real_time:curl_cpu_us"),
    # peer: the same libcurl post and decode of a day of 6,000 charges, in turns.
    ("charges report fetch client CPU 6,000, in turns", "BM_InfCargosBesideCurl/6000/real_time:ours_cpu_us",
     "BM_InfCargosBesideCurl/6000/real_time:curl_cpu_us"),
]
CPU_PAIRS += [
    # peer: a reused libcurl handle posting the report's captured request, its reply's table stream decoded into a table of the grid's fields.
    ("charges report fetch client CPU 60,000", "BM_InfCargosCliente/60000/real_time", "BM_CurlInfCargos/60000/real_time"),
]
GROWTH += [
    # peer: the same report's fetch into its grid of a day of 6,000 charges from the same file.
    ("charges report 6,000 -> 60,000", "BM_InfCargosRejilla/60000/real_time", "BM_InfCargosRejilla/6000/real_time", 1.0, 12.6),
    # peer: the same server's CPU for the fetch of a day of 6,000 charges.
    ("charges report server CPU 6,000 -> 60,000", "BM_InfCargosServidorCpu/60000/real_time:server_cpu_ms",
     "BM_InfCargosServidorCpu/6000/real_time:server_cpu_ms", 1.0, 12.6),
    # peer: the same client's fetch and decode of a day of 6,000 charges.
    ("charges report fetch 6,000 -> 60,000", "BM_InfCargosCliente/60000/real_time", "BM_InfCargosCliente/6000/real_time", 1.0, 12.6),
]
# The settlement reports (bench_infliq) over a year of 60,000 customer-side settlements of a branch
# session: the customer detail's fetch by its condition beside SQLite stepping the same query on the
# server's file; the server's CPU for it beside SQLite's; the client's fetch and decode beside
# libcurl posting the same bytes with the table-stream decoder, apart and in turns; the customer
# summary over twelve months beside one.
PAIRS += [
    # peer: SQLite stepping CONS_LIQ_DET_CLI's query with the window's condition of the year on the server's file (its indexes), every column read.
    ("settlement detail 60,000 / SQLite query", "BM_LiqDetCliCliente/real_time", "BM_SqliteLiqDetCli/real_time"),
    # peer: SQLite's CPU stepping the same query in-process on the server's file, every column read.
    ("settlement detail server CPU / SQLite", "BM_LiqDetCliServidorCpu/real_time:server_cpu_ms", "BM_SqliteLiqDetCli/real_time:cpu_time"),
    # peer: a reused libcurl handle posting the detail's captured request, its reply's table stream decoded into a table of the same fields.
    ("settlement detail fetch / curl + decoder", "BM_LiqDetCliCliente/real_time", "BM_CurlLiqDetCli/real_time"),
    # peer: the same libcurl post and decode, in turns with the client's fetch (each side's CPU).
    ("settlement detail fetch client CPU, in turns", "BM_LiqDetCliBesideCurl/real_time:ours_cpu_us",
     "BM_LiqDetCliBesideCurl/real_time:curl_cpu_us"),
]
CPU_PAIRS += [
    # peer: a reused libcurl handle posting the detail's captured request, its reply's table stream decoded.
    ("settlement detail fetch client CPU", "BM_LiqDetCliCliente/real_time", "BM_CurlLiqDetCli/real_time"),
]
GROWTH += [
    # peer: the same summary's fetch over one month (5,000 settlements) of the same file.
    ("settlement summary 1 -> 12 months", "BM_LiqResCli/12/real_time", "BM_LiqResCli/1/real_time", 1.0, 15.5),
]
# "Informe general" (bench_infenviosgeneral): its fetch of 60,000 shipments into the grid beside the
# same query run by SQLite on the server's file with the same indexes into a plain QTableView (at
# most 1x), and how it grows from 6,000 to 60,000 shipments.
PAIRS += [
    # peer: SQLite running INF_ENVIOS_GENERAL's query of the same day and branch on the server's file, its rows kept in a plain
    # table model (a QVariant a cell) and shown by a plain QTableView of the grid's size, laid out and painted; checked first
    # to hold the report's rows (their number and a checksum of their columns).
    ("general shipments 60,000 / SQLite query", "BM_InfEnviosGeneralRejilla/60000/real_time", "BM_SqliteInfEnviosGeneral/60000/real_time"),
]
GROWTH += [
    # peer: the same report's fetch into its grid of a day of 6,000 shipments from the same file.
    ("general shipments 6,000 -> 60,000", "BM_InfEnviosGeneralRejilla/60000/real_time", "BM_InfEnviosGeneralRejilla/6000/real_time", 1.0, 12.6),
]
BOUNDS["general shipments 60,000 / SQLite query"] = 1.0


# The incidents report (bench_infincidencias): INF_INCIDENCIAS' 60,000 actions from F5 into the
# grid, and 5,000 incidents marked solved by MarcaActuacionesSolucionadasEnvio; both as the rows
# grow tenfold.
PAIRS += [
    # peer: SQLite running the server's answer to the window's statement (its conditions in their places) on the server's file with
    # the same indexes, its rows kept in a plain table model and shown by a plain QTableView of the grid's size; checked first to hold
    # the report's rows (their number and a checksum of their columns).
    ("incidents report 60,000 / SQLite query", "BM_InfIncidenciasRejilla/60000/real_time", "BM_SqliteInfIncidencias/60000/real_time"),
    # peer: SQLite on a copy of the file looking up each incident's shipment and incident by key and running the same UPDATE of its
    # actions, committed every 500 incidents; checked first to solve the same actions.
    ("incidents marked solved 5,000 / SQLite", "BM_MarcaSolucionadas/5000/real_time", "BM_SqliteMarcaSolucionadas/5000/real_time"),
]
GROWTH += [
    # peer: the same report's F5 of a day of 6,000 actions from the same file.
    ("incidents report 6,000 -> 60,000", "BM_InfIncidenciasRejilla/60000/real_time", "BM_InfIncidenciasRejilla/6000/real_time", 1.0, 12.6),
    # peer: the same marking of 500 incidents.
    ("incidents marked solved 500 -> 5,000", "BM_MarcaSolucionadas/5000/real_time", "BM_MarcaSolucionadas/500/real_time", 1.0, 13.7),
]

# The delivery-days statistics by shipment (bench_infestdiasentrega): INF_EST_DIAS_ENTREGA and its
# detail of 60,000 shipments from F5 into the grid, and as the shipments grow tenfold.
PAIRS += [
    # peer: SQLite running the server's two queries for the window's texts on the server's file with the same indexes, the master's rows
    # in a plain table model shown by a plain QTableView of the grid's size, the detail's in a second plain model; checked first to hold
    # the same rows and sums.
    ("delivery days 60,000 / SQLite queries", "BM_InfEstDiasEntregaRejilla/60000/real_time",
     "BM_SqliteInfEstDiasEntrega/60000/real_time"),
]
GROWTH += [
    # peer: the same F5 of a transit day of 6,000 shipments.
    ("delivery days 6,000 -> 60,000", "BM_InfEstDiasEntregaRejilla/60000/real_time", "BM_InfEstDiasEntregaRejilla/6000/real_time",
     1.0, 12.6),
]

# The payment of collections (bench_pagoinfaux): a run of 5,000 collections by 50 numbered cheques
# through PA_GRABA_PAGOS_ENV_AUX, and a run of 500.
PAIRS += [
    # peer: SQLite on a copy of the file, through the server's cheque-number triggers, adding each cheque's number to the numbers in
    # use (unique) and running the same UPDATE of each row, in one transaction; checked first to store the same rows.
    ("payment run 5,000 / SQLite transaction", "BM_PagaEnvAux/5000/real_time", "BM_SqlitePagaEnvAux/5000/real_time"),
]
GROWTH += [
    # peer: the same run of 500 collections.
    ("payment run 500 -> 5,000", "BM_PagaEnvAux/5000/real_time", "BM_PagaEnvAux/500/real_time", 1.0, 13.7),
]

# The customer-service requests report (bench_infsolicitudesac) as the demo's requests manager: F5
# of a day of 30,000 change and 30,000 cancellation requests, both lists in one multi-table fetch
# into the two grids; "Aplicar" on 2,000 marked read change requests (the shipments changed, the
# requests resolved and finished, three calls); both as the rows grow tenfold.
PAIRS += [
    # peer: SQLite running the server's two queries for the window's texts (the changes' query with the text after it, the
    # cancellations' answer with its two conditions in their places) over the demo branch's views of the tables on the server's file
    # with the same indexes, each list's rows kept in a plain table model shown by its own plain QTableView of the grid's size;
    # checked first to hold both lists' rows (their number and a checksum of their columns).
    ("requests report 2 x 30,000 / SQLite queries", "BM_InfSolicitudesACRejillas/30000/real_time",
     "BM_SqliteInfSolicitudesAC/30000/real_time"),
    # peer: SQLite on a copy of the file reading each shipment and request as the stand-in reads them (with the resolution type and
    # the user's name) and running the same UPDATEs of the shipments' field, the requests' resolution and their finish, three passes
    # each in the stand-in's steps of 50 ms; checked first to leave the same rows. The stand-in fetches, checks through its write
    # gate and writes each request as a change of its own.
    ("requests applied 2,000 / SQLite", "BM_AplicarSolicitudes/2000/real_time", "BM_SqliteAplicarSolicitudes/2000/real_time"),
]
GROWTH += [
    # peer: the same F5 of a day of 3,000 requests of each kind.
    ("requests report 2 x 3,000 -> 2 x 30,000", "BM_InfSolicitudesACRejillas/30000/real_time",
     "BM_InfSolicitudesACRejillas/3000/real_time", 1.0, 12.6),
    # peer: the same "Aplicar" on 200 requests.
    ("requests applied 200 -> 2,000", "BM_AplicarSolicitudes/2000/real_time", "BM_AplicarSolicitudes/200/real_time", 1.0, 13.3),
]
PAIRS += [
    # peer: the same SQLite passes' CPU in-process; the stand-in's CPU for the three calls.
    ("requests applied server CPU / SQLite", "BM_AplicarSolicitudes/2000/real_time:server_cpu_ms",
     "BM_SqliteAplicarSolicitudes/2000/real_time:cpu_time"),
]
BOUNDS["requests applied server CPU / SQLite"] = 15.0
BOUNDS["requests report 2 x 30,000 / SQLite queries"] = 1.5
BOUNDS["requests applied 2,000 / SQLite"] = 20.0

# "Validar todos" of "Validación de envíos" (bench_validaenvios): 10,000 listed shipments validated by
# ValidaEnvios and the list fetched again, and 1,000.
PAIRS += [
    # peer: SQLite on a copy of the file reading each listed shipment through the branch's view (a statement every 4,096), running the
    # same UPDATE of each unvalidated one in the stand-in's steps of 50 ms (a row version every 64), then the window's statement of the
    # emptied list into a plain QTableView; checked first to leave the same shipments validated.
    ("shipments validated 10,000 / SQLite", "BM_ValidarTodos/10000/real_time", "BM_SqliteValidarTodos/10000/real_time"),
]
GROWTH += [
    # peer: the same validation of 1,000 listed shipments.
    ("shipments validated 1,000 -> 10,000", "BM_ValidarTodos/10000/real_time", "BM_ValidarTodos/1000/real_time", 1.0, 13.3),
]
PAIRS += [
    # peer: the same SQLite reads, steps and list in-process, its CPU; the stand-in's CPU for the call and the list fetched again.
    ("shipments validated server CPU / SQLite", "BM_ValidarTodos/10000/real_time:server_cpu_ms",
     "BM_SqliteValidarTodos/10000/real_time:cpu_time"),
]
BOUNDS["shipments validated server CPU / SQLite"] = 3.0
BOUNDS["shipments validated 10,000 / SQLite"] = 3.0


# The surplus and missing parcels reports (bench_infsobrasfaltas): INF_SOBRAS' and INF_FALTAS' 60,000
# parcel rows from F5 into their grids, and 5,000 shipments excluded from each ("Excluir sobra",
# "Excluir falta"); each as the rows grow tenfold.
PAIRS += [
    # peer: SQLite running the server's answer to the surplus window's statement (the conditions after its head as the server reads
    # them) on the server's file with the same indexes, its rows kept in a plain table model and shown by a plain QTableView of the
    # grid's size; checked first to hold the report's rows (their number and a checksum of their columns). The peer reads the stored
    # tables; the server runs its answer over the branch's views, which check each reading's and state's shipment against the
    # branch's rights (the same answer over such views takes SQLite alone 2.4 to 2.6 times as long), hence the bounds above 2.
    ("surplus report 60,000 / SQLite query", "BM_InfSobrasRejilla/60000/real_time", "BM_SqliteInfSobras/60000/real_time"),
    # peer: the same for the missing parcels window's statement and INF_FALTAS' answer.
    ("missing report 60,000 / SQLite query", "BM_InfFaltasRejilla/60000/real_time", "BM_SqliteInfFaltas/60000/real_time"),
    # peer: SQLite on a copy of the file reading each shipment's flag by key and, unless set, drawing the next row version and
    # writing flag and version in a savepoint of its own, in steps held as long as the server's; checked first to store the same rows.
    # The server reads each whole shipment through the session's view and writes it through the write gate.
    ("surplus excluded 5,000 / SQLite", "BM_ExcluyeSobras/5000/real_time", "BM_SqliteExcluyeSobras/5000/real_time"),
    # peer: the same over the missing parcels' flag.
    ("missing excluded 5,000 / SQLite", "BM_ExcluyeFaltas/5000/real_time", "BM_SqliteExcluyeFaltas/5000/real_time"),
]
GROWTH += [
    # peer: the same report's F5 of a day of 6,000 parcel rows from the same file.
    ("surplus report 6,000 -> 60,000", "BM_InfSobrasRejilla/60000/real_time", "BM_InfSobrasRejilla/6000/real_time", 1.0, 12.6),
    ("missing report 6,000 -> 60,000", "BM_InfFaltasRejilla/60000/real_time", "BM_InfFaltasRejilla/6000/real_time", 1.0, 12.6),
    # peer: the same exclusion of 500 shipments.
    ("surplus excluded 500 -> 5,000", "BM_ExcluyeSobras/5000/real_time", "BM_ExcluyeSobras/500/real_time", 1.0, 13.7),
    ("missing excluded 500 -> 5,000", "BM_ExcluyeFaltas/5000/real_time", "BM_ExcluyeFaltas/500/real_time", 1.0, 13.7),
]
BOUNDS["surplus report 60,000 / SQLite query"] = 2.5
BOUNDS["missing report 60,000 / SQLite query"] = 2.8
BOUNDS["surplus excluded 5,000 / SQLite"] = 14.0
BOUNDS["missing excluded 5,000 / SQLite"] = 14.0


# The traceability report (bench_inftrazabilidad): INF_TRAZABILIDAD's 60,000 shipments (two parcels,
# four readings each) from F5 into the grid with the designed sides, and a day of 6,000 of the same
# file. The server runs the statement on the branch's views, which read each reading's shipment and
# point again for the rights (the administrators' points hidden); the peer runs it on the stored tables.
PAIRS += [
    # peer: SQLite running INF_TRAZABILIDAD's query with the window's text after it (the three sides' derived tables over every
    # reading, the conditions, the group by) on the server's file with the same indexes, its rows kept in a plain table model and
    # shown by a plain QTableView of the grid's size; checked first to hold the report's rows (their number and a checksum of their
    # keys, state, reading dates and parcel counts).
    ("traceability 60,000 / SQLite query", "BM_InfTrazabilidadRejilla/60000/real_time", "BM_SqliteInfTrazabilidad/60000/real_time"),
    # peer: the same, the branch user's rights on ENVIOS, ENV_ESTADOS and ENV_TRAZ made temporary views of the stored tables on
    # the peer's connection, as the server's views read them; checked first likewise.
    ("traceability 60,000 / SQLite on views", "BM_InfTrazabilidadRejilla/60000/real_time",
     "BM_SqliteVistasInfTrazabilidad/60000/real_time"),
]
GROWTH += [
    # peer: the same report's F5 of a day of 6,000 shipments; both days group every reading of the file.
    ("traceability 6,000 -> 60,000", "BM_InfTrazabilidadRejilla/60000/real_time", "BM_InfTrazabilidadRejilla/6000/real_time", 1.0, 12.6),
]
BOUNDS["traceability 60,000 / SQLite query"] = 2.5
BOUNDS["traceability 60,000 / SQLite on views"] = 1.6

# A saved traceability filter loaded (bench_filtrosusuario): "Cargar filtro seleccionado" of a filter
# of 500 branches of charge and of each side and 2,000 points of each side, among 520 branches and
# 2,600 points, and of a filter of ten times fewer.
PAIRS += [
    # peer: QSettings reading the same file (with a plain reader of its lines, since QSettings' INI format cuts a value at its
    # first ";"), every key's value and each list's codes split out; checked first to hold the window's values (each list's
    # checked codes and each box's state). The window also empties and refills its seven lists (9,500 items, 8,000 checked) and
    # reads the file once a list and once for its profile, hence the bound.
    ("saved filter 500 / QSettings read", "BM_CargaFiltroUsuario/500/real_time", "BM_QSettingsFiltroUsuario/500/real_time"),
]
GROWTH += [
    # peer: the same load of the filter of 50 branches and 200 points a side.
    ("saved filter 50 -> 500", "BM_CargaFiltroUsuario/500/real_time", "BM_CargaFiltroUsuario/50/real_time", 1.0, 13.3),
]
BOUNDS["saved filter 500 / QSettings read"] = 60.0

# The customers' shipments report (bench_infenvcli): INF_ENV_CLI's 60,000 shipments from F5 into the
# grid in its report mode with the designed filter, and a day of 6,000 of the same file.
PAIRS += [
    # peer: SQLite running INF_ENV_CLI's query with the window's fragment after it on the server's file with the same indexes, its
    # rows kept in a plain table model and shown by a plain QTableView of the grid's size; checked first to hold the report's rows
    # (their number and a checksum of their keys, names, amounts and dates).
    ("customers' shipments 60,000 / SQLite query", "BM_InfEnvCliRejilla/60000/real_time", "BM_SqliteInfEnvCli/60000/real_time"),
]
GROWTH += [
    # peer: the same report's F5 of a day of 6,000 shipments.
    ("customers' shipments 6,000 -> 60,000", "BM_InfEnvCliRejilla/60000/real_time", "BM_InfEnvCliRejilla/6000/real_time", 1.0, 12.6),
]
BOUNDS["customers' shipments 60,000 / SQLite query"] = 1.0

# The shipment statistics by charge branch (bench_infestenvios) as the demo branch user: EST_ENVIOS
# and its detail EST_ENVIOS_DET of a transit day of 60,000 shipments from F5 into the master-detail
# grid; the server's CPU for EST_ENVIOS alone over a day of 600,000 shipments; both as the
# shipments grow tenfold.
PAIRS += [
    # peer: SQLite running the server's two queries for the window's texts over the branch's view of the shipments on the server's file
    # with the same indexes, the branch row in a plain table model shown by a plain QTableView of the grid's size and the shipments in
    # a second one of the detail's size; checked first to hold the same rows and sums (counts, parcels, weight, cash on delivery,
    # carriage forward and their averages; each shipment's key, branches, date and amounts).
    ("shipment statistics 60,000 / SQLite queries", "BM_InfEstEnviosRejilla/60000/real_time", "BM_SqliteInfEstEnvios/60000/real_time"),
    # peer: SQLite's CPU stepping the same grouping in-process over the branch's view on the server's file, checked first to give the
    # server's branch row; the stand-in's CPU for the call adds its session's views and the rights' condition on the branch row.
    ("shipment statistics 600k server CPU / SQLite", "BM_EstEnviosServidorCpu/600000/real_time:server_cpu_ms",
     "BM_SqliteEstEnvios/600000/real_time:cpu_time"),
]
GROWTH += [
    # peer: the same F5 of a transit day of 6,000 shipments.
    ("shipment statistics 6,000 -> 60,000", "BM_InfEstEnviosRejilla/60000/real_time", "BM_InfEstEnviosRejilla/6000/real_time", 1.0, 12.6),
    # peer: the server's CPU for the same grouping over a day of 60,000 shipments.
    ("shipment statistics server CPU 60k -> 600k", "BM_EstEnviosServidorCpu/600000/real_time:server_cpu_ms",
     "BM_EstEnviosServidorCpu/60000/real_time:server_cpu_ms", 1.0, 12.1),
]
BOUNDS["shipment statistics 60,000 / SQLite queries"] = 1.5
BOUNDS["shipment statistics 600k server CPU / SQLite"] = 3.0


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
                ratio = m[ours] / m[reference]
                bound = f" (at most {BOUNDS[label]:.1f}: {'met' if ratio <= BOUNDS[label] else 'NOT met'})" if label in BOUNDS else ""
                print(f"  {label:32} {m[ours]:10.3f} / {m[reference]:10.3f} = {ratio:.2f}{bound}")
        for label, big, small, scale, nlogn in GROWTH:
            if big in m and small in m:
                print(f"  {label:32} {m[big] * scale:10.3f} / {m[small]:10.3f} = {m[big] * scale / m[small]:.2f} (n log n {nlogn:.1f})")
        for label, name, goal in GOALS:
            if name in m:
                print(f"  {label:32} {m[name]:10.3f} (goal < {goal:.0f}) {'met' if m[name] < goal else 'NOT met'}")
        cpu = medians(path, "cpu_time")
        for label, ours, reference in CPU_PAIRS:
            if ours in cpu and reference in cpu:
                print(f"  {label:32} {cpu[ours]:10.3f} / {cpu[reference]:10.3f} = {cpu[ours] / cpu[reference]:.2f}")


if __name__ == "__main__":
    main()
