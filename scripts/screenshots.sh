#!/usr/bin/env bash
# Redraws the pictures of docs/screenshots/ from the demo: builds, then logs in as DEMO under a
# virtual X server (Xvfb) and saves the login window, the main window and its "Envíos" menu, the
# shipment form and its windows, a label printed on a workstation without a printer (the PDF file
# it names, its first page drawn with pdftoppm), the reports and scanning windows over many
# shipments, and the pickup form showing a day's pickup, its proof tab, and one being entered with a town drop-down
# open, and one of three destinations, the first and second shipments of a pickup's series (drawn
# alike), the standing pickups window showing a demo standing pickup, and the automatic pickup
# import while it runs, the courier assignment with the day's shipments, and the delivery closing
# after a parcel is scanned back, the daily platform routes of the demo's southern platform, the
# distribution report with the day's shipments, a distribution route opened again with its ranges,
# the courier monitor with the demo's couriers, the mobility statistics' chart of yesterday's
# deliveries, the demo customer's urban service 0000042 with its urban lines and
# "Mantenimiento de albaranes" on that service's first bridge line and on a new one with the town
# drop-down open under the recipient's town box, and the demo customer's "Informe de facturas" with
# its invoices and the detail pages.
# The branch's "Informe de facturas" with its invoices to customers and their tax bases.
# "Informe de servicios": the demo customer's services of the day with their urban lines.
# "Edición de cargos" on the charge just saved.
# "Informe de cargos" with two charges of today.
# "Estadística de días de entrega" of the demo's last week by destination branch, and "Cuadrante
# estadístico de envíos por días de entrega" of the demo branch's customers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${VELDA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${VELDA_JOBS:-$(bash scripts/build-jobs.sh)}" --target test_session velda-server
out=$(pwd)/docs/screenshots
mkdir -p "$out"
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='DemoScreenshots.*:Casos/PickupSeriesLayout.*:*ImpRecogidasAutRoad*:Casos/InfAsigRepRoad.*/Demo:Cierre/CierreRepartoRoad.*/Cierre:Casos/RutasDiariasRoad.*/PlataformaLlegada:Casos/InfEnviosDistribucionRoad.*/Sucursal:Casos/RutasDistribucionRoad.*/Nueva:Casos/InfControlRepRoad.*/Sucursal:Casos/InfEstMovilidadRoad.*/Administrador:Casos/InfEstDiasEntregaRoad.*/Administrador:Casos/InfEstEnviosRoad.*/Administrador:Casos/EstCuadrDiasEntrRoad.*/Administrador:Casos/ServiciosRoad.*/Cliente:Casos/AlbaranesRoad.*/Cliente:Casos/AlbaranesEntradaRoad.*/NacionalDelCliente:Casos/ImprFactRoad.*/Demo:Casos/InfServiciosRoad.*/Cliente:Casos/InfFacturasRoad.*/Cliente:Casos/CargosRoad.*/Nuevo:Casos/InfCargosRoad.*/Sucursal'
# "Descarga de comprobantes" after the demo customer's download of its receipts.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/DescComprobantesRoad.*/Cliente'
# "Informe general de envíos" and "Informe de envíos por estados" with the demo's shipments of today.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/InfEnviosGeneralRoad.*/Demo:Casos/InfEnviosGeneralRoad.*/EstadosEntrega'
# "Validación de envíos" with the demo's customers' shipments of today not yet validated.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/EnvCliRoad.*/ValidacionSoloMira'
# "Edición de incidencias de envíos" on the next-day type with its reasons.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/EnviosIncRoad.*/SiguienteDiaConMotivo'
# The collections window: "Auxiliares -- Informe" on the demo's cash on delivery of today and
# "Auxiliares -- Ingresar" with the pending ones marked and the bank chosen (after the deposits of
# the cases before it, which leave it its last row).
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/InfAuxRoad.*/InformeReembolsoSucursal:Casos/InfAuxRoad.*/IngresarFiltrado:Casos/InfAuxRoad.*/IngresarCentral:Casos/InfAuxRoad.*/IngresarServidorParado:Casos/InfAuxRoad.*/IngresarSucursal'
# "Mantenimiento de auxiliares" on the demo shipment's cash on delivery, its deposit date changed
# and saved by the central user, and "Impresión de cheque/talón" opened from its "Imprimir Talón"
# prefilled with the shipment's payee and amount.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/AuxiliaresRoad.*/CambiaIngreso:Casos/AuxiliaresRoad.*/ImprimeTalon'
# "Informe de incidencias" at the central branch with its filter preset and run, and the error list of an
# incident whose actions are all solved.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/IncidenciasRoad.*/Central:Casos/IncidenciasRoad.*/TodasSolucionadas'
# "Informe de incidencias de recogidas" at the central branch with the alert filter preset and run.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/IncidenciasRecogidasRoad.*/CentralSoluciona'
# "Estadística de incidencias" with the last week's destinations of open incidents and unread calls.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/InfInciPorAgeRoad.*/Administrador'
# "Detalle de envíos por agencia de cargo, origen o destino" with the last week's charge branches, and
# "Estadística de producción" with the last month's production per charge branch.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/InfEnviosPorAgenciaRoad.*/Administrador:Casos/InfProduccionRoad.*/Administrador'
# "Informe de mensajes" with the demo branch's messages of today and "Informe de agencias" with the
# branches of one town.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/InfMensajesRoad.*/Sucursal:Casos/InfAgenciasRoad.*/Sucursal'
# "Informes de liquidación" in detailed mode on the demo's settlement of the month.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/InformesLiqRoad.*/DetalladoSucursal'
# "Facturación de repartidores" with the demo's computed days of yesterday and today, REP02's
# yesterday settled at the monitor.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/FactRepRoad.*/Sucursal'
# "Liquidación de repartidores" with the range of three couriers' settled days typed.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/LiqRepRoad.*/ConSalto'
# The quantities pivot crossing the administrator's parcels of the month by origin and service type, on its chart.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/EstCuadrCantRoad.*/Administrador'
# "Comunicación de estados pendiente de llegada" with the demo branch's shipments due today marked,
# its "Listado de errores" over the one out for delivery, and "Comunicación pendiente de emisión"
# with two of the demo branch's shipments in transit marked.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/ComunicacionesPenLlegRoad.*/CentralComunica:Casos/ComunicacionesPenEmisionRoad.*/CentralComunica'
# "Informe de fiestas en delegación" with the demo branch's holiday of today, and "Hoja de
# digitalización de recogidas" asking for two sheets.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/AnuladosFiestasRoad.*/FiestasDeLaDelegacion:Casos/AnuladosFiestasRoad.*/DosHojasDosVeces'
# "Hojas de rutas de reparto con recogidas - Trazabilidad repartidor" previewing REP02's sheet of
# today with its pickup, and "Informe de faltas de trazabilidades de repartidores" listing the
# parcels no courier read today.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/TrazRepRoad.*/UnRepartidorConRecogidas:Casos/TrazRepRoad.*/Faltas'
# "Informe de solicitudes a atención al cliente" with today's demo change requests and, on its
# second tab, the cancellation requests.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/SolicitudesACRoad.*/AtencionAlClienteMarcaLeidas'
# "Informe de trazabilidad" opened again with the filter saved before offered in "Aplicar filtro:".
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/TrazabilidadRoad.*/Sucursal'
# "Informe de trazabilidad de envíos de cliente final" with the demo branch's final-client shipments
# and "Lectura de bultos restantes" over it, after a parcel's label was read.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/TrazEnvCliRoad.*/Sucursal'
# "Informe de sobras", "Informe de faltas" and "Envíos no leídos en origen" with the demo's parcels of today.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/SobrasFaltasRoad.*/SobrasAdministrador:Casos/SobrasFaltasRoad.*/FaltasAdministrador:Casos/SobrasFaltasRoad.*/OrigenAdministrador'
# "Informe de envíos anulados" with today's cancelled shipments of the demo branch.
VELDA_SCREENSHOTS_DIR="$out" VELDA_TEST_PLATFORM=xcb LANG=es_ES.UTF-8 \
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24" \
  "$build/tests/session/test_session" --gtest_filter='Casos/EnviosAnulRoad.*/ListaEImprime'
ls -l "$out"
