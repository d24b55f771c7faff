/*
 * Prints the pickup labels that match the ticked route groups, routes and couriers and a date.
 * FormCreate loads the three lists, and bImprimirClick does the rest in order: it gathers the
 * codes, asks the query service for the labels, loads them into a client table, asks for
 * confirmation and calls imprime. m_imprimiendo guards that whole sequence, and done closes the
 * label table when the dialog ends.
 */
#include "pickups/reports/TfImprEtiquetasAsociadas.h"

#include "data/QueryFragment.h"
#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/EtiquetasCliente.h"
#include "framework/forms/appEtiquetas.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "service/IConsultasService.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNavegaEtiquetasAsociadas = u"[Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// The table of the branch's rows: fetched again when its parameter holds another branch.
void ParametroAgenciaEtiquetasAsociadas(dataset::MemTable& tabla)
{
    // A missing parameter is read as an empty Variant, so the comparison as text needs no separate
    // test for it.
    if (tabla.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString() != SesionActiva.CodAgencia) {
        tabla.close();
        tabla.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    }
}

} // namespace

TfImprEtiquetasAsociadas::TfImprEtiquetasAsociadas(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fImprEtiquetasAsociadas"_s);
    setWindowTitle(u"Impresión de etiquetas de Recogidas"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* listas = new QHBoxLayout();
    GruposRutaDis = CreaListaConTodos(contenido, u" Grupos de rutas de distribución "_s, u"chlbGruposRutaDis"_s,
                                      u"chbTodosGruposRutaDis"_s, u"Todos"_s);
    RutasDis = CreaListaConTodos(contenido, u" Rutas de distribución "_s, u"chlbRutasDis"_s, u"chbTodasRutasDis"_s, u"Todas"_s);
    Repartidores = CreaListaConTodos(contenido, u" Repartidores "_s, u"chlbRepartidores"_s, u"chbTodosRepartidores"_s, u"Todos"_s);
    // These point at the members themselves, since the lists must keep the widgets for the later
    // steps.
    for (const ListaConTodos* l : {&GruposRutaDis, &RutasDis, &Repartidores})
        listas->addWidget(l->grupo, 1);
    columna->addLayout(listas, 1);

    auto* filtros = new QGroupBox(u" Filtros "_s, contenido);
    filtros->setObjectName(u"gbFiltros"_s);
    auto* fl = new QHBoxLayout(filtros);
    cdeFecha = new widgets::DateEdit(filtros);
    cdeFecha->setObjectName(u"cdeFecha"_s);
    auto* fecha = new QLabel(u"Fecha"_s, filtros);
    fecha->setBuddy(cdeFecha);
    chbImprimirTodas = new QCheckBox(u"Imprimir todas las etiquetas"_s, filtros);
    chbImprimirTodas->setObjectName(u"chbImprimirTodas"_s);
    fl->addWidget(fecha);
    fl->addWidget(cdeFecha);
    fl->addWidget(chbImprimirTodas);
    fl->addStretch(1);
    columna->addWidget(filtros);

    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    bImprimir = new QPushButton(u"Imprimir"_s, contenido);
    bImprimir->setObjectName(u"bImprimir"_s);
    bImprimirA4 = new QPushButton(u"Imprimir en A4"_s, contenido);
    bImprimirA4->setObjectName(u"bImprimirA4"_s);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    for (QPushButton* b : {bImprimir, bImprimirA4, bCerrar})
        botones->addWidget(b);
    columna->addLayout(botones);
    setContenido(contenido);
    resize(720, 420);

    for (QPushButton* b : {bImprimir, bImprimirA4}) {
        // One handler serves both buttons: b is captured by value, and comparing it with
        // bImprimirA4 gives the a4 flag.
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (b->isVisible() && b->isEnabled())
                EjecutaComando([this, b] { bImprimirClick(b == bImprimirA4); });
        });
    }
    connect(bCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

// --- create step ---

void TfImprEtiquetasAsociadas::FormCreate()
{
    TfFormBase::FormCreate();
    TfcdmConsultas& c = *fcdmConsultas;
    // Both tables need the branch before the lists are loaded from them below; the couriers' table
    // is given no branch here.
    for (dataset::MemTable* t : {&c.tbConsGruposRutaDis, &c.tbConsRutasDistribucion})
        ParametroAgenciaEtiquetasAsociadas(*t);
    CargaListaConTodos(c.tbConsGruposRutaDis, GruposRutaDis, u"V_DES"_s);
    // Routes whose V_APLICABLE is neither A nor R are not offered.
    CargaListaConTodos(c.tbConsRutasDistribucion, RutasDis, u"V_DES"_s,
                       querytext::equalsAny(u"V_APLICABLE"_s, {u"A"_s, u"R"_s}));
    CargaListaConTodos(fcdmMantenimientos->tbRepartidores, Repartidores);
}

void TfImprEtiquetasAsociadas::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(cdeFecha, u"[F3] Buscar fecha, "_s + kNavegaEtiquetasAsociadas);
    for (const ListaConTodos* l : {&GruposRutaDis, &RutasDis, &Repartidores}) {
        setAyudaTeclado(l->todos, u"[Espacio] Marcar/Desmarcar, "_s + kNavegaEtiquetasAsociadas);
        setAyudaTeclado(l->lista, u"[Espacio] Marcar/Desmarcar, "_s + rsgTeclasCerrar.text());
    }
    setAyudaTeclado(chbImprimirTodas, u"[Espacio] Marcar/Desmarcar, "_s + kNavegaEtiquetasAsociadas);
    for (QPushButton* b : {bImprimir, bImprimirA4})
        setAyudaTeclado(b, u"[Intro] Imprimir, "_s + rsgTeclasCerrar.text());
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

// --- show step ---

void TfImprEtiquetasAsociadas::FormShow()
{
    TfFormBase::FormShow();
    // Today is set only in an empty editor, so a date already present survives another showing.
    if (!cdeFecha->date())
        cdeFecha->setDate(core::DateTime::fromDate(QDate::currentDate()));
}

// --- commands ---

void TfImprEtiquetasAsociadas::bImprimirClick(bool a4)
{
    // The message boxes further down run their own event loop, so another print command could
    // arrive before this one has returned.
    if (m_imprimiendo)
        return;
    m_imprimiendo = true;
    for (QPushButton* b : {bImprimir, bImprimirA4})
        b->setEnabled(false);
    // Runs on every way out, the early returns and exceptions included, so the buttons cannot stay
    // disabled.
    const auto libera = qScopeGuard([this] {
        m_imprimiendo = false;
        for (QPushButton* b : {bImprimir, bImprimirA4})
            b->setEnabled(true);
    });
    // Leaves the focused control before anything is read, so that an editor that commits its text
    // on losing the focus has done so by then.
    if (QWidget* actual = focusWidget())
        SeleccionaSiguiente(actual, true, true);

    // Each list: empty while its box is ticked, else the ticked codes; none ticked stops.
    struct Seleccion {
        const ListaConTodos* lista;
        const char* falta;
        bool todos = false;
        remoting::StringArray codigos;
    };
    // The order is fixed: the service call below takes these entries by index, 0 for groups, 1 for
    // routes and 2 for couriers.
    Seleccion selecciones[] = {
        {&GruposRutaDis, "Debe indicar al menos un grupo de ruta de distribución", false, {}},
        {&RutasDis, "Debe indicar al menos una ruta de distribución", false, {}},
        {&Repartidores, "Debe indicar al menos un repartidor", false, {}},
    };
    for (Seleccion& s : selecciones) {
        s.todos = s.lista->todos->isChecked();
        if (s.todos)
            continue;
        const QStringList codigos = s.lista->lista->checkedCodes();
        if (codigos.isEmpty()) {
            MuestraMensaje(rsgError, QString::fromUtf8(s.falta), MB_ICONINFORMATION, MB_OK);
            return;
        }
        for (const QString& c : codigos)
            s.codigos.AddValue(c);
    }

    dataset::MemTable& etiquetas = fcdmConsultas->tbConsImprEtiquetasAsociadas;
    // Closed before the request, so that labels of an earlier run are not left open if the service
    // call fails.
    etiquetas.close();
    // The date travels as text with two-digit day and month, so March is sent as 03; an empty
    // editor sends an empty string.
    const QString fecha = cdeFecha->date() ? cdeFecha->date()->date().toString(u"dd/MM/yyyy"_s) : QString();
    std::optional<QByteArray> flujo;
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->ConsultaImpresionEtiquetasAsociadas(
        selecciones[0].todos, selecciones[0].codigos, selecciones[1].todos, selecciones[1].codigos, selecciones[2].todos,
        selecciones[2].codigos, chbImprimirTodas->isChecked(), fecha, flujo);
    // flujo stays empty unless the service fills it; an empty byte array is then loaded in its
    // place.
    CargaTablaDeStream(etiquetas, flujo.value_or(QByteArray()));
    if (etiquetas.recordCount() == 0) {
        MuestraMensaje(rsgInformacion, u"No hay etiquetas a imprimir"_s, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // The number shown is that of the rows just loaded. Any answer other than Yes ends here with
    // nothing printed.
    if (MuestraMensaje(rsgConfirmacion, u"Se van a imprimir %1 etiquetas.\n\n¿Desea continuar?"_s.arg(etiquetas.recordCount()),
                       MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    // Only the printing is covered: an exception from the service call above leaves this method
    // instead of being reported as a printing error. Exceptions not derived from core::Exception
    // also pass through.
    try {
        imprime(a4);
    } catch (const core::Exception&) {
        MuestraMensaje(rsgError, u"Ha ocurrido un error inesperado en la impresión de etiquetas"_s, MB_ICONERROR, MB_OK);
    }
}

void TfImprEtiquetasAsociadas::imprime(bool a4)
{
    // This setting belongs to the session, so the change outlasts this form.
    if (a4)
        SesionActiva.PideCuadranteA4 = false;
    // The check is repeated after each visit to the configuration, so accepting it without solving
    // the printer opens it again. A false result is the way out, and it returns with nothing
    // printed and no message.
    while (FaltaImpresoraEtiquetas()) {
        if (!AbreConfiguracionLocal(NomMenu(), CaptionMenu()))
            return;
    }
    PreparaTablaEtiquetas(fcdmConsultas->tbConsImprEtiquetasAsociadas, false, a4, true);
}

// --- close ---

void TfImprEtiquetasAsociadas::done(int result)
{
    // QDialog's accept and reject both end in done, so the labels are released however the dialog
    // is closed. The pointer is tested because the data module may not be there at that point.
    if (fcdmConsultas && fcdmConsultas->tbConsImprEtiquetasAsociadas.isActive())
        fcdmConsultas->tbConsImprEtiquetasAsociadas.close();
    TfFormBase::done(result);
}
