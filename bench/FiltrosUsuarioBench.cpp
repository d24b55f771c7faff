// A saved filter of "Informe de trazabilidad" loaded by "Cargar filtro seleccionado" (the lists
// reset, the window's profile read from the filter's file, the check lists checked from their
// "valores"), with 520 branches and 2,600 reading points (five a branch) in the login's lists: a
// filter of 500 branches of charge and of each side and 2,000 points of each side (four of each
// branch's five), beside QSettings reading the same file alone (through a plain reader of its
// lines, its INI format taking a ";" for a comment), every key's value and each list's codes split
// out. Both are checked first to hold the same values (each list's checked codes and
// each box's state as the file holds them); both again with a filter of ten times fewer branches
// and points, for how they grow. velda-server on loopback gives the lists.
//   bench_filtrosusuario --benchmark_repetitions=3 --benchmark_format=json > run.json
//   bench/ratios.py run.json

#include "bench/BenchReportWindow.h"
#include "base/DirectorioUsuario.h"
#include "framework/forms/BarraFiltrosUsuario.h"
#include "framework/forms/FiltrosUsuario.h"
#include "platform/widgets/CheckList.h"
#include "reports/traceability/readings/PaginaCargoTraz.h"
#include "reports/traceability/readings/PaginaLadoTraz.h"
#include "reports/traceability/readings/TfInfTrazabilidad.h"

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include <benchmark/benchmark.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kAgencias = 520;
constexpr int kPuntosAgencia = 5;
// The filters saved: the larger at position 0, the one of ten times fewer at 1.
constexpr int kMarcadas = 500;
constexpr int kMenosMarcadas = kMarcadas / 10;

TfInfTrazabilidad* g_report = nullptr;
QString g_database;

int filtroDe(int agencias)
{
    return agencias == kMarcadas ? 0 : 1;
}

QString fichero(int agencias)
{
    return g_report->BarraFiltros().Filtros().Fichero(filtroDe(agencias));
}

// The lists the filter checks: the charge branches' and each side's branches and points.
QList<widgets::CheckList*> listas()
{
    QList<widgets::CheckList*> out{g_report->Cargo()->chlbLista()};
    for (int i = 0; i < 3; ++i)
        out << g_report->PaginaLado(i)->agencias.lista << g_report->PaginaLado(i)->puntos.lista;
    return out;
}

QList<QCheckBox*> cajas()
{
    QList<QCheckBox*> out{g_report->Cargo()->chbTodas()};
    for (int i = 0; i < 3; ++i)
        out << g_report->PaginaLado(i)->agencias.todos << g_report->PaginaLado(i)->puntos.todos;
    return out;
}

// The branches 700001 to 7000NN checked on charge and on each side, and four of each listed
// branch's five points; saved under its position.
void guardaFiltro(int agencias)
{
    const auto marcaPrimeros = [](QCheckBox* todos, widgets::CheckList* lista, int n) {
        todos->setChecked(true);
        todos->setChecked(false);
        for (int k = 1; k <= n; ++k)
            lista->setItemChecked(lista->indexOfCode(u"7%1"_s.arg(k, 5, 10, QChar(u'0'))), true);
    };
    marcaPrimeros(g_report->Cargo()->chbTodas(), g_report->Cargo()->chlbLista(), agencias);
    for (int i = 0; i < 3; ++i) {
        PaginaLadoTraz& lado = *g_report->PaginaLado(i);
        marcaPrimeros(lado.agencias.todos, lado.agencias.lista, agencias);
        lado.puntos.todos->setChecked(false);
        for (int p = 0; p < lado.puntos.lista->itemCount(); ++p)
            lado.puntos.lista->setItemChecked(p, p % kPuntosAgencia != 0);
    }
    g_report->GrabaPerfilEn(fichero(agencias));
}

// The two filters saved and listed, once.
void preparaFiltros()
{
    static bool hechos = false;
    if (hechos)
        return;
    guardaFiltro(kMarcadas);
    guardaFiltro(kMenosMarcadas);
    g_report->BarraFiltros().Filtros().GuardaNombres({u"Quinientas"_s, u"Cincuenta"_s});
    g_report->BarraFiltros().Ofrece();
    hechos = true;
}

void cargaFiltro(int agencias)
{
    g_report->BarraFiltros().Combo()->setCurrentIndex(filtroDe(agencias));
    MessageBoxRecorder boxes;
    g_report->BarraFiltros().bbtnCargarFiltroClick();
}

void BM_CargaFiltroUsuario(benchmark::State& state)
{
    const int agencias = int(state.range(0));
    preparaFiltros();
    for (auto _ : state)
        cargaFiltro(agencias);
    state.SetItemsProcessed(state.iterations() * agencias);
}
BENCHMARK(BM_CargaFiltroUsuario)->Arg(kMenosMarcadas)->Arg(kMarcadas)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a plain Qt program reads of the file: every key's value, each list's "valores" split into
// its codes.
struct LeidoIni {
    QHash<QString, QString> valores;
    QHash<QString, QStringList> codigos;
};

// The file's lines as they are, "KEY=VALUE" under "[SECTION]" read as "SECTION/KEY": QSettings' own
// INI format takes a ";" for the start of a comment, which would cut a list's codes at the first.
bool leeIniPlano(QIODevice& device, QSettings::SettingsMap& valores)
{
    QString seccion;
    for (const QByteArray& leida : device.readAll().split('\n')) {
        const QByteArray linea = leida.trimmed();
        if (linea.startsWith('[') && linea.endsWith(']')) {
            seccion = QString::fromUtf8(linea.mid(1, linea.size() - 2));
            continue;
        }
        const qsizetype igual = linea.indexOf('=');
        if (igual > 0)
            valores.insert(seccion + u'/' + QString::fromUtf8(linea.left(igual)), QString::fromUtf8(linea.mid(igual + 1)));
    }
    return true;
}

bool noEscribeIni(QIODevice&, const QSettings::SettingsMap&)
{
    return false;
}

LeidoIni leeIni(const QString& file)
{
    static const QSettings::Format formato = QSettings::registerFormat(u"ini"_s, &leeIniPlano, &noEscribeIni);
    LeidoIni out;
    const QSettings ini(file, formato);
    for (const QString& clave : ini.allKeys()) {
        const QString texto = ini.value(clave).toString();
        out.valores.insert(clave, texto);
        if (clave.endsWith(u"/valores"_s))
            out.codigos.insert(clave.section(u':', 0, 0), texto.split(u';', Qt::SkipEmptyParts));
    }
    return out;
}

// Empty when the window, the filter loaded, holds what QSettings reads of the file, else what differs.
std::string difiere(int agencias)
{
    preparaFiltros();
    cargaFiltro(agencias);
    const LeidoIni leido = leeIni(fichero(agencias));
    for (widgets::CheckList* lista : listas()) {
        const QStringList enVentana = lista->checkedCodes();
        const QStringList enFichero = leido.codigos.value(lista->objectName());
        if (enVentana != enFichero)
            return lista->objectName().toStdString() + " has " + std::to_string(enVentana.size()) + " codes checked, the file "
                   + std::to_string(enFichero.size());
        const int esperados = lista->objectName().startsWith(u"chlbPunLect"_s) ? agencias * (kPuntosAgencia - 1) : agencias;
        if (enVentana.size() != esperados)
            return lista->objectName().toStdString() + " has " + std::to_string(enVentana.size()) + " codes checked";
    }
    for (QCheckBox* caja : cajas()) {
        const auto it = leido.valores.constFind(caja->objectName() + u"/checked"_s);
        if (it == leido.valores.cend())
            return "the file keeps no state of " + caja->objectName().toStdString();
        if ((it.value().compare(u"true"_s, Qt::CaseInsensitive) == 0) != caja->isChecked())
            return caja->objectName().toStdString() + " is not as the file says";
    }
    return {};
}

void BM_QSettingsFiltroUsuario(benchmark::State& state)
{
    const int agencias = int(state.range(0));
    static std::set<int> checked;
    if (!checked.contains(agencias)) {
        if (const std::string differs = difiere(agencias); !differs.empty()) {
            state.SkipWithError(differs.c_str());
            return;
        }
        checked.insert(agencias);
    }
    preparaFiltros();
    const QString file = fichero(agencias);
    for (auto _ : state) {
        const LeidoIni leido = leeIni(file);
        if (leido.codigos.size() != listas().size())
            throw std::runtime_error("QSettings read another number of lists");
        benchmark::DoNotOptimize(leido.valores.size());
    }
    state.SetItemsProcessed(state.iterations() * agencias);
}
BENCHMARK(BM_QSettingsFiltroUsuario)->Arg(kMenosMarcadas)->Arg(kMarcadas)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // The branches 700001… and their points P00001…, five a branch, in the login's lists.
    const QStringList seed{
        u"INSERT INTO CONS_AGENCIAS (V_COD, V_NOM, V_COD_CR, B_ACTIVA, RV_VERSION) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
        "WHERE i < %1) SELECT printf('7%05d', i), printf('Agencia %d', i), '000001', 1, 1 FROM n"_s.arg(kAgencias),
        u"INSERT INTO CONS_PUNTO_LECT (V_COD, V_DES, V_COD_AGE, B_ACTIVO, B_SOLO_ADMIN, RV_VERSION) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
        "SELECT i + 1 FROM n WHERE i < %1) SELECT printf('P%05d', i), printf('Punto %d', i), printf('7%05d', (i - 1) / %2 + 1), 1, 0, 1 "
        "FROM n"_s.arg(kAgencias * kPuntosAgencia)
            .arg(kPuntosAgencia),
    };
    return bench::runReportBenchmarks(argc, argv, seed, QDate(2024, 5, 1), g_report, g_database);
}
