/*
 * Turns the window's choices into two query fragments, loads the shipments and pickups with them
 * and prints one of two reports. bImprimirClick drives the work: Consulta builds the fragments and
 * local orders, the shipments are reopened, and then either the plain report prints or
 * imprimeConRecogidas links both tables to the grouping rows made by LlenaRepTipoServ. The tables
 * are members of the shared fcdmConsultas module, so scope guards put back their index orders and
 * remove the links when printing ends.
 */
#include "framework/forms/TfHojasRutasBase.h"

#include "data/FiltrosVisibilidad.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/VentanaImpresion.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Serves as the index of the grouping rows and as both sides of each master link, so the three
// tables need these field names and the local orders have to start with them.
const QString kEnlaceHojasRutas = u"V_COD_REP;V_COD_TIPO_SERV"_s;

QString textoFechaHojasRutas(const widgets::DateEdit& fecha)
{
    return fecha.date() ? fecha.date()->date().toString(u"dd/MM/yyyy"_s) : QString();
}

bool activoHojasRutas(const dataset::MemTable& t, int fila)
{
    return t.valueAt(fila, t.fieldIndex(u"B_ACTIVO"_s)).toBool();
}

QString textoHojasRutas(const dataset::MemTable& t, int fila, const QString& campo)
{
    return t.valueAt(fila, t.fieldIndex(campo)).toString();
}

} // namespace

// Rebuilds destino on each call. An active courier R1 with active service types A and B gives
// three rows: R1 with an empty type, R1 with A and R1 with B. A code that ajenos holds ten times
// still gives one group, because conGrupo remembers the codes already written.
void LlenaRepTipoServ(const dataset::MemTable& repartidores, const dataset::MemTable& tiposServ, const QStringList& codigos,
                      bool todos, dataset::MemTable& destino, const QStringList& ajenos)
{
    if (!destino.isActive())
        destino.open();
    VaciaTablaSinRegistrar(destino, {});
    const QStringList campos{u"V_COD_REP"_s, u"V_NOM_REP"_s, u"V_COD_TIPO_SERV"_s, u"V_DES_TIPO_SERV"_s};
    const auto anadeGrupos = [&](const QString& codigo, const QString& nombre) {
        AnadeSinRegistrar(destino, campos, {codigo, nombre, QString(), QString()});
        for (int s = 0; s < tiposServ.recordCount(); ++s) {
            if (activoHojasRutas(tiposServ, s))
                AnadeSinRegistrar(destino, campos,
                                  {codigo, nombre, textoHojasRutas(tiposServ, s, u"V_COD"_s), textoHojasRutas(tiposServ, s, u"V_DES"_s)});
        }
    };
    QStringList conGrupo;
    for (int r = 0; r < repartidores.recordCount(); ++r) {
        const QString codigo = textoHojasRutas(repartidores, r, u"V_COD"_s);
        // An inactive courier is skipped even when its code is in codigos; it can still get a
        // group without a name below, if ajenos brings its code.
        if (!activoHojasRutas(repartidores, r) || (!todos && !codigos.contains(codigo)))
            continue;
        anadeGrupos(codigo, textoHojasRutas(repartidores, r, u"V_NOM"_s));
        conGrupo.append(codigo);
    }
    for (const QString& codigo : ajenos) {
        // The caller collects codes row by row, so blanks and repeats are expected here and must
        // not open a group.
        if (codigo.isEmpty() || conGrupo.contains(codigo))
            continue;
        anadeGrupos(codigo, QString());
        conGrupo.append(codigo);
    }
    destino.setIndexFieldNames(kEnlaceHojasRutas);
}

// Keeps its own copy of datos, so the caller's structure need not outlive the call. The lists are
// only created here; FormCreate fills them.
TfHojasRutasBase::TfHojasRutasBase(const DatosHojasRutas& datos, QWidget* parent) : TfFormBase(parent), m_datos(datos)
{
    setObjectName(m_datos.nombre);
    setWindowTitle(m_datos.titulo);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);

    const RangoFechas rango = CreaRangoFechas(contenido, u" Rango de fechas de asignación"_s);
    QGroupBox* fechas = rango.grupo;
    QGridLayout* fl = rango.rejilla;
    cdeDesde = rango.desde;
    cdeHasta = rango.hasta;
    chbRecogidas = new QCheckBox(u"Incluir recogidas"_s, fechas);
    chbRecogidas->setObjectName(u"chbRecogidas"_s);
    fl->addWidget(chbRecogidas, 0, 4);
    columna->addWidget(fechas);

    auto* listas = new QHBoxLayout();
    Repartidores = CreaListaConTodos(contenido, u" Repartidores "_s, u"chlbRepartidores"_s, u"chbRepartidores"_s, u"Todos"_s);
    SalRuta = CreaListaConTodos(contenido, u" Salida ruta "_s, u"chlbSalRuta"_s, u"chbSalRuta"_s, u"Todas"_s);
    listas->addWidget(Repartidores.grupo, 2);
    listas->addWidget(SalRuta.grupo, 1);
    columna->addLayout(listas, 1);

    QGroupBox* orden = nullptr;
    const QList<QCheckBox*> cajas = CreaCajasOrden(contenido,
                                                   {{u"chbFecHoraAsig"_s, u"Fecha/hora asignación"_s},
                                                    {u"chbDireccion"_s, u"Dirección"_s},
                                                    {u"chbPoblacion"_s, u"Población"_s},
                                                    {u"chbCP"_s, u"Código postal"_s},
                                                    {u"chbUltDireccion"_s, u"Última dirección"_s}},
                                                   5, orden);
    // The boxes are taken by position, so these indexes and the entries of the list above have to
    // change together.
    chbFecHoraAsig = cajas[0];
    chbDireccion = cajas[1];
    chbPoblacion = cajas[2];
    chbCP = cajas[3];
    chbUltDireccion = cajas[4];
    columna->addWidget(orden);

    AnadeBotonesImprimirCerrar(contenido, *columna, bImprimir, bCerrar, [this] { bImprimirClick(); });
    setContenido(contenido);
    resize(640, 460);
}

TfHojasRutasBase::~TfHojasRutasBase()
{
    // The tables outlast the window, so they are closed with it. Once the module is gone there is
    // nothing to close, and the accessors would dereference a null pointer.
    if (fcdmConsultas) {
        envios().close();
        recogidas().close();
    }
}

// Resolves the member pointer held in m_datos against the module at each call, so it needs a live
// fcdmConsultas and a datos.envios that was set.
dataset::MemTable& TfHojasRutasBase::envios() const
{
    return fcdmConsultas->*m_datos.envios;
}

dataset::MemTable& TfHojasRutasBase::recogidas() const
{
    return fcdmConsultas->*m_datos.recogidas;
}

// --- create and show steps ---

void TfHojasRutasBase::FormCreate()
{
    TfFormBase::FormCreate();
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores);
    CargaListaConTodos(fcdmConsultas->tbConsSalRuta, SalRuta, u"V_DES"_s);
}

void TfHojasRutasBase::FormShow()
{
    TfFormBase::FormShow();
    // Belongs to the show step, so the range is set again at every showing and not just when the
    // window is created.
    RangoFechasHoy(*cdeDesde, *cdeHasta);
}

void TfHojasRutasBase::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasImpresion(*this, {cdeDesde, cdeHasta},
                    {chbRecogidas, Repartidores.todos, Repartidores.lista, SalRuta.todos, SalRuta.lista, chbFecHoraAsig, chbDireccion,
                     chbPoblacion, chbCP, chbUltDireccion},
                    bImprimir, bCerrar);
}

// --- commands ---

ConsultaHojasRutas TfHojasRutasBase::Consulta() const
{
    // The required choices are checked through c.envios alone, which is why the caller tests that
    // fragment's validity and not that of c.recogidas.
    ConsultaHojasRutas c;
    const QString agencia = SesionActiva.CodAgencia;
    const QStringList repartidores = Repartidores.lista->checkedCodes();
    const bool todos = Repartidores.todos->isChecked();

    c.envios.addDateRange(u"E.D_FEC_HORA_ASIG_REP"_s, *cdeDesde, *cdeHasta, DateRange::DayTimes);
    c.envios.add(querytext::equals(u"E.V_COD_AGE_DES"_s, agencia));
    c.envios.add(u"isnull(E.V_COD_REP, '') <> ''"_s);
    c.envios.addCodes(u"V_COD_REP"_s, repartidores, todos, u"Debe indicar al menos un repartidor"_s);
    c.envios.addCodes(u"E.V_COD_SAL_RUTA"_s, SalRuta.lista->checkedCodes(), SalRuta.todos->isChecked(),
                      u"Debe indicar al menos una salida ruta"_s);
    c.envios.setVisibility(FiltroVisibilidadEnvios(u"E"_s));

    // Both day values are needed below, so a missing date leaves the pickups without a date
    // condition.
    if (cdeDesde->date() && cdeHasta->date()) {
        const QDate desde = cdeDesde->date()->date();
        const QDate hasta = cdeHasta->date()->date();
        // For a range of 3 to 5 May, DayTimes still takes a pickup stamped 5 May at 18:00, since
        // it runs up to the start of 6 May.
        if (m_datos.recogidasHastaDiaSiguiente)
            c.recogidas.addDateRange(u"R.D_FEC_REC"_s, desde, hasta, DateRange::DayTimes);
        else
            c.recogidas.add(querytext::dateBetween(u"R.D_FEC_REC"_s, desde, hasta));
    }
    c.recogidas.add(querytext::equals(u"R.V_COD_AGE_ORI"_s, agencia));
    c.recogidas.add(u"isnull(R.V_COD_REP, '') <> ''"_s);
    if (!todos && !repartidores.isEmpty())
        c.recogidas.add(querytext::equalsAny(u"V_COD_REP"_s, repartidores));
    c.recogidas.setVisibility(FiltroVisibilidadRecogidas(u"R"_s));

    // Each ticked box extends the query's order and the local index with the same key, behind
    // courier and service type. With only chbCP ticked, ordenE ends in "V_COD_REP,
    // V_COD_TIPO_SERV, E.V_CP_DES" and c.ordenEnvios is "V_COD_REP;V_COD_TIPO_SERV;V_CP_DES".
    QString ordenE = u" order by V_COD_REP, V_COD_TIPO_SERV"_s;
    QString ordenR = ordenE;
    c.ordenEnvios = kEnlaceHojasRutas;
    c.ordenRecogidas = kEnlaceHojasRutas;
    const auto ordena = [&](const QCheckBox* caja, const QString& envio, const QString& recogida, const QString& campoE,
                            const QString& campoR) {
        if (!caja->isChecked())
            return;
        ordenE += u", "_s + envio;
        c.ordenEnvios += u";"_s + campoE;
        if (!recogida.isEmpty()) {
            ordenR += u", "_s + recogida;
            c.ordenRecogidas += u";"_s + campoR;
        }
    };
    // The sequence of these calls sets the precedence of the keys, not the position of the boxes:
    // with both ticked, the postal code sorts before the address although its box comes later.
    ordena(chbCP, u"E.V_CP_DES"_s, u"R.V_CP_ORI"_s, u"V_CP_DES"_s, u"V_CP_ORI"_s);
    ordena(chbPoblacion, u"E.V_POB_DES"_s, u"R.V_POB_ORI"_s, u"V_POB_DES"_s, u"V_POB_ORI"_s);
    ordena(chbDireccion, u"E.V_DIR_DES"_s, u"R.V_DIR_ORI"_s, u"V_DIR_DES"_s, u"V_DIR_ORI"_s);
    // The pickups get no key from this box: with an empty recogida, ordena leaves ordenR and
    // c.ordenRecogidas as they were.
    ordena(chbFecHoraAsig, u"E.D_FEC_HORA_ASIG_REP"_s, QString(), u"D_FEC_HORA_ASIG_REP"_s, QString());
    ordena(chbUltDireccion, u"V_ULT_DIR"_s, u"V_ULT_DIR"_s, u"V_ULT_DIR"_s, u"V_ULT_DIR"_s);
    c.envios.setOrder(ordenE);
    c.recogidas.setOrder(ordenR);
    return c;
}

// Names no report, so both print paths call it after CargaInforme and before ImprimeInforme. A
// date editor left empty gives an empty text.
void TfHojasRutasBase::asignaMemos()
{
    AsignaTextoInforme(u"mMemoDesde"_s, textoFechaHojasRutas(*cdeDesde));
    AsignaTextoInforme(u"mMemoHasta"_s, textoFechaHojasRutas(*cdeHasta));
    AsignaTextoInforme(u"mMemoFecha"_s, u"Fecha entrega"_s);
}

void TfHojasRutasBase::bImprimirClick()
{
    const ConsultaHojasRutas consulta = Consulta();
    // Tested before any table is closed, so a failed check leaves the loaded rows as they were.
    // first() relies on an invalid fragment carrying at least one message.
    if (!consulta.envios.isValid()) {
        if (m_datos.todosLosMensajes)
            consulta.envios.showMessages();
        else
            showFilterMessage(consulta.envios.messages().first());
        return;
    }
    dataset::MemTable& envios = this->envios();
    // The table may still be open from an earlier print; closing it makes open() load again with
    // the new AddSQL.
    envios.close();
    envios.setParam(u"AddSQL"_s, consulta.envios.text());
    envios.open();
    const QString ordenAnterior = envios.indexFieldNames();
    // Holds the earlier index by value and runs on both ways out below, and on an exception. In
    // the pickups branch the links are already removed by then, as that method's own guard runs
    // first.
    const auto restaura = qScopeGuard([&envios, ordenAnterior] { envios.setIndexFieldNames(ordenAnterior); });
    envios.setIndexFieldNames(consulta.ordenEnvios);
    if (chbRecogidas->isChecked()) {
        imprimeConRecogidas(consulta);
        return;
    }
    CargaInforme(m_datos.informe, 0, false);
    asignaMemos();
    ImprimeInforme(m_datos.informe, nullptr, 0, false, true, true, false);
}

// Expects the shipments already open and indexed by the caller, with the link fields in front; it
// loads the pickups and the grouping rows itself.
void TfHojasRutasBase::imprimeConRecogidas(const ConsultaHojasRutas& consulta)
{
    dataset::MemTable& envios = this->envios();
    dataset::MemTable& recogidas = this->recogidas();
    dataset::MemTable& grupos = fcdmConsultas->tbRepTipoServ;
    recogidas.close();
    recogidas.setParam(u"AddSQL"_s, consulta.recogidas.text());
    recogidas.open();

    dataset::MemTable& repartidores = fcdmConsultas->tbConsRepartidores;
    repartidores.close();
    repartidores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    repartidores.open();
    dataset::MemTable& tipos = fcdmConsultas->tbConsTipoServ;
    if (!tipos.isActive())
        tipos.open();
    // The service types are shared and may carry a filter set elsewhere. It is lifted so that
    // LlenaRepTipoServ can go through all rows and judge B_ACTIVO itself, and its earlier state is
    // put back afterwards.
    const bool filtrados = tipos.isFiltered();
    tipos.setFiltered(false);
    QStringList ajenos;
    // This scan has to come before the master links, which would narrow each table to the rows of
    // one group and hide the other couriers' codes.
    if (m_datos.repartidoresAjenos)
        for (dataset::MemTable* t : {&envios, &recogidas})
            for (int i = 0; i < t->recordCount(); ++i)
                ajenos.append(t->valueAt(i, t->fieldIndex(u"V_COD_REP"_s)).toString());
    LlenaRepTipoServ(repartidores, tipos, Repartidores.lista->checkedCodes(), Repartidores.todos->isChecked(), grupos, ajenos);
    tipos.setFiltered(filtrados);

    const QString ordenRecogidas = recogidas.indexFieldNames();
    // Set up before the links, so they are also removed when loading or printing the report
    // throws; otherwise both tables would go on following the grouping rows. The shipments' index
    // is left to the caller's guard.
    const auto desliga = qScopeGuard([&envios, &recogidas, ordenRecogidas] {
        envios.clearMasterLink();
        recogidas.clearMasterLink();
        recogidas.setIndexFieldNames(ordenRecogidas);
    });
    // The index leads with the two link fields, as the link below needs. While grupos stands on
    // courier R1 and type A, each linked table shows just its rows with that pair, in the order
    // chosen by the boxes.
    recogidas.setIndexFieldNames(consulta.ordenRecogidas);
    envios.setMasterLink(&grupos, kEnlaceHojasRutas, kEnlaceHojasRutas);
    recogidas.setMasterLink(&grupos, kEnlaceHojasRutas, kEnlaceHojasRutas);
    CargaInforme(m_datos.informeRecogidas, 0, false);
    asignaMemos();
    ImprimeInforme(m_datos.informeRecogidas, nullptr, 0, false, true, true, false);
}
