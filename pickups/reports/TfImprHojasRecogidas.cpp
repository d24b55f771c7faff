/*
 * Gathers a date range, a choice of couriers and a sort order, turns them into a query fragment
 * and prints the pickups it selects. The constructor builds the controls, FormCreate fills the
 * courier list and the default dates, and Consulta reads everything from the controls when asked,
 * so no copy of the choices is kept. The sort order lives in the list entries themselves: each
 * carries its columns, and moving an entry changes the query. bImprimirClick checks the fragment,
 * loads the data module's print table, prints from it and empties it again.
 */
#include "pickups/reports/TfImprHojasRecogidas.h"

#include "data/FiltrosVisibilidad.h"
#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/appReports.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The entries of "Ordenar por" in their first order, each with its columns.
struct OrdenHojasRecogidas {
    // UTF-8 text, hence the fromUtf8 when the list entry is made; the accented captions depend on
    // it.
    const char* titulo;
    // The prefix R is the query's alias for the pickups, the same one Consulta uses in its
    // conditions and passes to the visibility filter. An entry may bring several columns, which
    // stay together when it moves.
    QStringList columnas;
};
const OrdenHojasRecogidas kOrdenHojasRecogidas[] = {
    {"REPARTIDOR", {u"R.V_COD_REP"_s}},
    {"CÓDIGO POSTAL", {u"R.V_CP_ORI"_s}},
    {"POBLACIÓN", {u"R.V_POB_ORI"_s}},
    {"DIRECCIÓN", {u"R.V_DIR_ORI"_s}},
    {"HORARIO", {u"R.SD_HORA_REC_INI"_s, u"R.SD_HORA_REC_FIN"_s, u"R.SD_HORA_REC_INI_TARDE"_s, u"R.SD_HORA_REC_FIN_TARDE"_s}},
};

const QString kNavegaHojasRecogidas = u"[Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfImprHojasRecogidas::TfImprHojasRecogidas(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprHojasRecogidas"_s);
    setWindowTitle(u"Impresión de hojas de recogidas"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    const RangoFechas rango = CreaRangoFechas(contenido, u" Rango de fechas de recogidas "_s);
    QGroupBox* fechas = rango.grupo;
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    columna->addWidget(fechas);

    auto* medio = new QHBoxLayout();
    Repartidores = CreaListaConTodos(contenido, u" Repartidores "_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s);
    chbSinAsignar = new QCheckBox(u"Sin asignar"_s, Repartidores.grupo);
    chbSinAsignar->setObjectName(u"chbSinAsignar"_s);
    chbSinAsignar->setChecked(true);
    static_cast<QVBoxLayout*>(Repartidores.grupo->layout())->insertWidget(0, chbSinAsignar);
    medio->addWidget(Repartidores.grupo, 1);

    auto* orden = new QGroupBox(u" Ordenación "_s, contenido);
    orden->setObjectName(u"gbOrdenacion"_s);
    auto* ol = new QGridLayout(orden);
    lbOrdenarPor = new QListWidget(orden);
    lbOrdenarPor->setObjectName(u"lbOrdenarPor"_s);
    for (const OrdenHojasRecogidas& o : kOrdenHojasRecogidas) {
        auto* item = new QListWidgetItem(QString::fromUtf8(o.titulo), lbOrdenarPor);
        // The columns travel with the entry, so after a move Consulta needs no lookup by caption.
        item->setData(Qt::UserRole, o.columnas);
    }
    // With a current row from the start, the move buttons have an entry to act on at once.
    lbOrdenarPor->setCurrentRow(0);
    // The arrows choose the entry to move; Tab leaves the list.
    lbOrdenarPor->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
    auto* ordenar = new QLabel(u"Ordenar por"_s, orden);
    ordenar->setBuddy(lbOrdenarPor);
    bSubir = new QPushButton(u"Mover campo arriba"_s, orden);
    bSubir->setObjectName(u"bSubir"_s);
    bBajar = new QPushButton(u"Mover campo abajo"_s, orden);
    bBajar->setObjectName(u"bBajar"_s);
    ol->addWidget(ordenar, 0, 0);
    ol->addWidget(lbOrdenarPor, 1, 0, 2, 1);
    ol->addWidget(bSubir, 1, 1);
    ol->addWidget(bBajar, 2, 1);
    medio->addWidget(orden, 1);
    columna->addLayout(medio, 1);

    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    bImprimir = new QPushButton(u"Imprimir"_s, contenido);
    bImprimir->setObjectName(u"bImprimir"_s);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bImprimir);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);
    resize(560, 420);

    // "Sin asignar" before the list it switches off.
    for (auto [a, b] : {std::pair<QWidget*, QWidget*>{cdeHasta, chbSinAsignar}, {chbSinAsignar, Repartidores.todos},
                        {Repartidores.todos, Repartidores.lista}, {Repartidores.lista, lbOrdenarPor}})
        QWidget::setTabOrder(a, b);
    connect(chbSinAsignar, &QCheckBox::toggled, this, [this] { actualizaHabilitados(); });
    connect(bSubir, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bSubirClick(); }); });
    connect(bBajar, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bBajarClick(); }); });
    connect(bImprimir, &QPushButton::clicked, this, [this] {
        if (bImprimir->isVisible() && bImprimir->isEnabled())
            EjecutaComando([this] { bImprimirClick(); });
    });
    connect(bCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // "Sin asignar" was checked before its signal was connected, so the initial state of the
    // courier controls has to be set by hand.
    actualizaHabilitados();
}

// --- create step ---

void TfImprHojasRecogidas::FormCreate()
{
    TfFormBase::FormCreate();
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores);
    const core::DateTime hoy = core::DateTime::fromDate(QDate::currentDate());
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta}) {
        // Only an empty date gets today's; one that already has a value at this point keeps it.
        if (!fecha->date())
            fecha->setDate(hoy);
    }
    actualizaHabilitados();
}

void TfImprHojasRecogidas::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    for (widgets::DateEdit* fecha : {cdeDesde, cdeHasta})
        setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + kNavegaHojasRecogidas);
    for (QWidget* w : std::initializer_list<QWidget*>{chbSinAsignar, Repartidores.todos})
        setAyudaTeclado(w, u"[Espacio] Marcar/Desmarcar, "_s + kNavegaHojasRecogidas);
    setAyudaTeclado(Repartidores.lista, u"[Espacio] Marcar/Desmarcar, "_s + rsgTeclasCerrar.text());
    setAyudaTeclado(bImprimir, u"[Intro] Imprimir, "_s + rsgTeclasCerrar.text());
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

void TfImprHojasRecogidas::actualizaHabilitados()
{
    const bool lista = !chbSinAsignar->isChecked();
    Repartidores.todos->setEnabled(lista);
    Repartidores.lista->setEnabled(lista);
}

// --- commands ---

QStringList TfImprHojasRecogidas::Orden() const
{
    QStringList out;
    for (int i = 0; i < lbOrdenarPor->count(); ++i)
        out.append(lbOrdenarPor->item(i)->text());
    return out;
}

QueryFragment TfImprHojasRecogidas::Consulta() const
{
    QueryFragment f;
    f.addDateRange(u"R.D_FEC_REC"_s, *cdeDesde, *cdeHasta, DateRange::Dates);
    f.add(querytext::equals(u"R.V_COD_AGE_ORI"_s, SesionActiva.CodAgencia));
    if (chbSinAsignar->isChecked())
        f.add(u"isnull(R.V_COD_REP, '') = ''"_s);
    else if (Repartidores.todos->isChecked())
        f.add(u"isnull(R.V_COD_REP, '') <> ''"_s);
    else if (const QStringList codigos = Repartidores.lista->checkedCodes(); codigos.isEmpty())
        f.fail(u"Debe indicar al menos un repartidor"_s, rsgInformacion.text(), Repartidores.lista);
    else
        f.addCodes(u"R.V_COD_REP"_s, codigos, false, QString());
    f.setVisibility(FiltroVisibilidadRecogidas(u"R"_s));
    // Joins the columns of all entries from top to bottom. In the first order this starts
    // "R.V_COD_REP, R.V_CP_ORI, R.V_POB_ORI, R.V_DIR_ORI" and ends with the four time columns;
    // moving "HORARIO" up once puts those four before R.V_DIR_ORI.
    QStringList columnas;
    for (int i = 0; i < lbOrdenarPor->count(); ++i)
        columnas += lbOrdenarPor->item(i)->data(Qt::UserRole).toStringList();
    // The closing "asc" belongs to the last column alone; the others ascend because that is SQL's
    // default.
    f.setOrder(u" order by "_s + columnas.join(u", "_s) + u" asc"_s);
    return f;
}

void TfImprHojasRecogidas::bImprimirClick()
{
    if (m_imprimiendo)
        return;
    m_imprimiendo = true;
    bImprimir->setEnabled(false);
    // Runs on every way out, including the early return for an invalid fragment and an exception,
    // so the button cannot stay disabled.
    const auto libera = qScopeGuard([this] {
        m_imprimiendo = false;
        bImprimir->setEnabled(true);
    });
    if (QWidget* actual = focusWidget())
        SeleccionaSiguiente(actual, true, true);
    const QueryFragment consulta = Consulta();
    if (!consulta.isValid()) {
        consulta.showMessages();
        return;
    }
    // The clean-up is set before the load, so a load that fails halfway is cleared too. Guards run
    // in reverse order of declaration: the table is emptied and closed first, and only then is the
    // button enabled for another print.
    dataset::MemTable& impresion = fcdmConsultas->tbImpresionRecogidas;
    // The table is the print's alone: empty again after every print.
    const auto vacia = qScopeGuard([&impresion] {
        if (impresion.isActive())
            VaciaTablaSinRegistrar(impresion, {});
        impresion.close();
    });
    CargaImpresionRecogidasConsulta(*fcdmConsultas, consulta.text());
    ImprimeInforme(u"Recogida"_s, nullptr, 0, false, true, false, false);
}

void TfImprHojasRecogidas::mueve(int paso)
{
    // Returns without a change when nothing is selected or the entry is already at the end it
    // moves towards: with five entries, row 0 moving up gives -1 and row 4 moving down gives 5.
    const int fila = lbOrdenarPor->currentRow();
    const int otra = fila + paso;
    if (fila < 0 || otra < 0 || otra >= lbOrdenarPor->count())
        return;
    // takeItem hands over ownership of the entry and insertItem gives it back to the list.
    // Removing it shifts the later rows up, yet the target index still holds: moving row 1 down
    // takes it out, its old neighbour becomes row 1, and the entry goes in at row 2.
    QListWidgetItem* item = lbOrdenarPor->takeItem(fila);
    lbOrdenarPor->insertItem(otra, item);
    // The selection follows the entry, so pressing the button again moves the same one further.
    lbOrdenarPor->setCurrentRow(otra);
}

void TfImprHojasRecogidas::bSubirClick()
{
    mueve(-1);
}

void TfImprHojasRecogidas::bBajarClick()
{
    mueve(1);
}
