/*
 * Runs the bar commands of the pickups report against the result table held by the model and the
 * grid that shows it. Registra binds buttons and keys to the commands; AplicaPerfil then sets
 * visibility by login and ends in HabilitaBotones, which also runs at every change of focused row.
 * Commands that use the table take it from the model at each run and allow for a null or closed
 * one. The loops move the table's own cursor, so they bookmark the current row first and return to
 * it. Courier assignment and new pickup end by calling the aplicaFiltro callback when one was
 * given.
 */
#include "pickups/reports/ComandosInfRecogidas.h"

#include "data/DataModuleHandlers.h"
#include "data/GeneraEstadoRecogida.h"
#include "data/GridOperations.h"
#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appReports.h"
#include "framework/forms/gorbInformes.h"
#include "pickups/reports/ModeloInfRecogidas.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QXmlStreamWriter>
#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace recogidas {

namespace {

QString nombreInfRec(QStringView nombre)
{
    return nombre.toString();
}

// A null, closed or empty table gives false alike, so callers need no null check of their own
// before reading the current row.
bool conFilasInfRec(const dataset::MemTable* tabla)
{
    return tabla && tabla->isActive() && tabla->recordCount() > 0;
}

} // namespace

QList<std::pair<QString, QString>> ComandosInfRecogidas::Botones()
{
    return {{nombreInfRec(MarcarTodos), u"Marcar todos"_s},
            {nombreInfRec(GenerarEnvio), u"Generar envío"_s},
            {nombreInfRec(IrEnvio), u"Ir a envío"_s},
            {nombreInfRec(IrRecogida), u"Ir a recogida"_s},
            {nombreInfRec(ImprimirTodas), u"Imprimir hojas de todas las recogidas"_s},
            {nombreInfRec(ImprimirSelec), u"Imprimir hojas de las recogidas seleccionadas"_s},
            {nombreInfRec(NuevaRecogida), u"Nueva recogida"_s},
            {nombreInfRec(MarcarLeida), u"Marcar como leidas"_s},
            {nombreInfRec(MarcarRealizada), u"Marcar como realizadas"_s},
            {nombreInfRec(AsignarRep), u"Asignar repartidor"_s},
            {nombreInfRec(ActuacionMasiva), u"Grabar actuación masiva"_s}};
}

// m_marcado is built from m_contexto and not from the moved parameter, which works because the
// header declares m_contexto first; swapping the two declarations would read a context not yet
// built. The bar must already hold the MarcarTodos action, since its pointer is dereferenced here.
// The context keeps references, so the window, model, grid and bar must outlive this object.
ComandosInfRecogidas::ComandosInfRecogidas(Contexto contexto, QObject* padre)
    : QObject(padre), m_contexto(std::move(contexto)),
      m_marcado(std::make_unique<MarcadoRejilla>(m_contexto.vista, *m_contexto.otros.action(nombreInfRec(MarcarTodos)), u"B_MARCAR"_s,
                                                 m_contexto.modelo.MarcadosTodos()))
{
}

// Defaulted here and not in the header because the unique_ptr needs the complete MarcadoRejilla to
// delete it, and the header only declares that class.
ComandosInfRecogidas::~ComandosInfRecogidas() = default;

// Needs the bar's actions to exist already under the names of Botones, as some of them are
// dereferenced below.
void ComandosInfRecogidas::Registra()
{
    ComandosFormulario& c = m_contexto.comandos;
    widgets::BarManager& otros = m_contexto.otros;
    const auto registra = [&](QStringView nombre, std::function<void()> comando) {
        c.registra(otros.action(nombre.toString()), std::move(comando));
    };
    registra(MarcarTodos, [this] { MarcaTodos(); });
    registra(IrEnvio, [this] { IrEnvio_(); });
    registra(IrRecogida, [this] { IrRecogida_(); });
    registra(ImprimirTodas, [this] { ImprimeHojas(true); });
    registra(ImprimirSelec, [this] { ImprimeHojas(false); });
    registra(NuevaRecogida, [this] { NuevaRecogida_(); });
    registra(AsignarRep, [this] { AsignaRepartidor(); });
    registra(ActuacionMasiva, [this] { GrabaActuacionMasiva(); });
    c.abreVentana(nombreInfRec(ActuacionMasiva), u"TfRecogidasActMasiva"_s);
    c.abreVentana(nombreInfRec(NuevaRecogida), u"TfRecogidas"_s);
    c.abreVentana(nombreInfRec(IrRecogida), u"TfRecogidas"_s);
    // F9 and F11 press the buttons, which run only while visible and enabled.
    c.registra(m_contexto.ventana.accion(u"acIrEnvio"_s), [this] { m_contexto.comandos.pulsa(nombreInfRec(IrEnvio)); });
    c.registra(m_contexto.ventana.accion(u"acIrRecogida"_s), [this] { m_contexto.comandos.pulsa(nombreInfRec(IrRecogida)); });
    otros.action(nombreInfRec(GenerarEnvio))->setEnabled(false);
    otros.action(nombreInfRec(MarcarLeida))->setEnabled(false);
    otros.action(nombreInfRec(MarcarRealizada))->setVisible(false);
    // With this as the receiver, Qt drops the connection when the object is destroyed, so the
    // lambda cannot run on a dead one.
    connect(&m_contexto.vista, &widgets::GridTableView::focusedRowChanged, this, [this] { HabilitaBotones(); });
    // A click on the cell of "Marcar" toggles the row's mark.
    m_marcado->InvierteAlPulsar();
}

void ComandosInfRecogidas::InvierteMarca()
{
    m_marcado->Invierte();
}

// Reads the table's current row, so the result holds only until the row changes. A V_COD_ENV made
// of spaces trims to empty and disables the button, just like a table without rows.
void ComandosInfRecogidas::HabilitaBotones()
{
    const dataset::MemTable* t = m_contexto.modelo.Tabla();
    // A web-scheduled pickup or one without its shipment has none to go to.
    const bool envio = conFilasInfRec(t) && !t->value(u"B_REC_PROG_WEB"_s).toBool() && !t->value(u"V_COD_ENV"_s).toString().trimmed().isEmpty();
    m_contexto.otros.action(nombreInfRec(IrEnvio))->setEnabled(envio);
}

// Login kind decides what is visible, while escritura decides whether AsignarRep is enabled: a
// login that is not a customer's and has no write right still sees that button, but greyed out.
void ComandosInfRecogidas::AplicaPerfil(bool escritura)
{
    widgets::BarManager& otros = m_contexto.otros;
    // A department login is treated as a customer login and loses the same three buttons.
    const bool cliente = SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department;
    for (QStringView boton : {AsignarRep, IrEnvio, NuevaRecogida})
        otros.action(nombreInfRec(boton))->setVisible(!cliente);
    otros.action(nombreInfRec(AsignarRep))->setEnabled(escritura);
    otros.action(nombreInfRec(ActuacionMasiva))->setVisible(SesionActiva.AdminAvanzado);
    // Sets the enabled state of IrEnvio from the current row now, without waiting for the first
    // change of focus.
    HabilitaBotones();
}

void ComandosInfRecogidas::IrEnvio_()
{
    const dataset::MemTable* t = m_contexto.modelo.Tabla();
    if (!m_contexto.modelo.Informe() || !conFilasInfRec(t))
        return;
    const QString codigo = t->value(u"V_COD_ENV"_s).toString().trimmed();
    if (codigo.isEmpty())
        return;
    // The shipment code is cut by position into pieces of 6, 6 and up to 10 characters:
    // 0001230004561234567890 gives 000123, 000456 and 1234567890. A shorter code gives shorter or
    // empty pieces, not an error.
    AbreEnvio(codigo.mid(0, 6), codigo.mid(6, 6), codigo.mid(12, 10), TModoApertura::moaEnvio, u"tsEnvio"_s);
}

void ComandosInfRecogidas::IrRecogida_()
{
    const dataset::MemTable* t = m_contexto.modelo.Tabla();
    if (!m_contexto.modelo.Informe() || !conFilasInfRec(t))
        return;
    const QString codigo = t->value(u"V_COD"_s).toString();
    // A row without a code opens nothing. The opening mode follows the model's BusquedaTralvo flag
    // and not the row.
    if (!codigo.isEmpty())
        AbreRecogidas(codigo, m_contexto.modelo.BusquedaTralvo() ? moaRecTralvo : moaRecRecogida, u"tsRecogida"_s, 0);
}

void ComandosInfRecogidas::MarcaTodos()
{
    m_marcado->Marca();
}

// Loads the couriers of the session's agency if needed, lets the user pick an active one and
// passes the choice to CambiaEstadoMarcadas. The state that goes with it is configured in the
// general variable EstAsigRepR.
void ComandosInfRecogidas::AsignaRepartidor()
{
    const QString estado = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"EstAsigRepR"_s).toString();
    dataset::MemTable& repartidores = fcdmConsultas->tbConsRepartidores;
    // Reloads only when the table's agency parameter differs from the session's, so repeated
    // assignments reuse the couriers already read. A parameter with no value also differs and
    // causes a load.
    if (repartidores.param(u"V_COD_AGE"_s) != std::optional(core::Variant(SesionActiva.CodAgencia))) {
        repartidores.close();
        repartidores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        repartidores.open();
    }
    // These editors are only carriers: the selection list fills them with the courier's code and
    // name, which are read back below.
    QLineEdit edCodRep;
    QLineEdit edNomRep;
    const TfFormBase& f = m_contexto.ventana;
    // A false result leaves before any row has been touched and without running the filter again.
    if (!SeleccionaRegistroEdits(FabricaFormularioLista(u"TfManConsRepartidores"_s), {u"V_COD"_s, u"V_NOM"_s}, {&edCodRep, &edNomRep},
                                 f.NomMenu(), f.CaptionMenu(), u"V_NOM"_s, u"B_ACTIVO <> 0"_s, true))
        return;
    CambiaEstadoMarcadas(estado, edCodRep.text(), edNomRep.text());
    if (m_contexto.aplicaFiltro)
        m_contexto.aplicaFiltro();
}

// Works in two passes: it collects the codes that qualify, sends them in a single
// GeneraEstadoRecogida call, then copies each accepted result into the local table. Refused
// pickups still give true and are listed together in one message; false means that no row
// qualified and nothing was sent.
bool ComandosInfRecogidas::CambiaEstadoMarcadas(const QString& estado, const QString& repartidor, const QString& nombre)
{
    dataset::MemTable* t = m_contexto.modelo.Tabla();
    QStringList codigos;
    if (t && t->isActive()) {
        const dataset::MemTable::Bookmark actual = t->bookmark();
        for (t->first(); !t->eof(); t->next()) {
            // Marked rows of another origin agency are passed over without notice as long as at
            // least one row qualifies.
            if (t->value(u"B_MARCAR"_s).toBool() && t->value(u"V_COD_AGE_ORI"_s).toString() == SesionActiva.CodAgencia)
                codigos.append(t->value(u"V_COD"_s).toString());
        }
        if (t->bookmarkValid(actual))
            t->gotoBookmark(actual);
    }
    if (codigos.isEmpty()) {
        MuestraMensaje(rsgInformacion, u"El usuario no tiene suficientes permisos para realizar esta acción"_s, MB_ICONINFORMATION, MB_OK);
        return false;
    }
    const QList<int> resultados = GeneraEstadoRecogida(codigos, estado, repartidor);
    QStringList rechazadas;
    for (int i = 0; i < codigos.size(); ++i) {
        // Results pair with codes by position. If the list comes back shorter, the missing entries
        // read as Nada and are reported as refused.
        const int codigo = resultados.value(i, int(CodigoEstadoRecogida::Nada));
        if (codigo != int(CodigoEstadoRecogida::EstadoYRepartidor) && codigo != int(CodigoEstadoRecogida::SoloRepartidor)) {
            rechazadas.append(codigos[i] + u": "_s + TextoGeneraEstadoRecogida(codigo));
            continue;
        }
        // By now the state has been generated, so a code that cannot be located only misses the
        // refresh of its local row.
        if (!t->locate(u"V_COD"_s, {core::Variant(codigos[i])}))
            continue;
        // Both lists must grow in step, as each value belongs to the field at its position.
        // SoloRepartidor with a courier fills V_COD_REP and V_NOM_REP; EstadoYRepartidor adds
        // V_COD_TIPO_EST. SoloRepartidor with an empty courier leaves them empty, and the write is
        // skipped.
        QStringList campos;
        QList<core::Variant> valores;
        if (!repartidor.isEmpty()) {
            campos << u"V_COD_REP"_s << u"V_NOM_REP"_s;
            valores << core::Variant(repartidor) << core::Variant(nombre);
        }
        if (codigo == int(CodigoEstadoRecogida::EstadoYRepartidor)) {
            campos << u"V_COD_TIPO_EST"_s;
            valores << core::Variant(estado);
        }
        if (!campos.isEmpty())
            EscribeSinRegistrar(*t, campos, valores);
    }
    if (!rechazadas.isEmpty())
        MuestraMensaje(rsgInformacion, rechazadas.join(u'\r'), MB_ICONINFORMATION, MB_OK);
    return true;
}

// Reopens the table at each call so that a changed setting counts at once. The first row with the
// name decides: 200 with spaces around it gives 200, a blank value falls through to 500, and 2x
// throws FormatError. Zero and negative numbers are returned as they are.
int ComandosInfRecogidas::LimiteActuacionMasiva()
{
    dataset::MemTable& variables = fcdmConsultas->tbConsSisVarAdm;
    if (variables.isActive())
        variables.close();
    variables.open();
    for (variables.first(); !variables.eof(); variables.next()) {
        if (variables.value(u"V_NOM"_s).toString() != u"iMaxActuInfRec")
            continue;
        const QString valor = variables.value(u"V_VALOR"_s).toString().trimmed();
        if (valor.isEmpty())
            break;
        bool ok = false;
        const int limite = valor.toInt(&ok);
        if (!ok)
            throw core::FormatError(u"'%1' no es un valor entero válido"_s.arg(valor));
        return limite;
    }
    return 500;
}

QString ComandosInfRecogidas::MensajeLimite(int limite)
{
    return u"No se puede grabar una actuación para más de %1 registros."_s.arg(limite);
}

// Without an open table the result is still a complete document with an empty Recogidas element.
// The writer escapes markup characters in the codes, so they need no treatment here.
QString ComandosInfRecogidas::XMLRecogidas() const
{
    dataset::MemTable* t = m_contexto.modelo.Tabla();
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(u"1.0"_s);
    w.writeStartElement(u"Recogidas"_s);
    if (t && t->isActive()) {
        // The grid is held in update mode while the cursor runs through the rows; endUpdate must
        // follow the return to the bookmark, so that the grid wakes up on the row it had.
        m_contexto.vista.beginUpdate();
        const dataset::MemTable::Bookmark actual = t->bookmark();
        for (t->first(); !t->eof(); t->next()) {
            w.writeStartElement(u"Recogida"_s);
            w.writeTextElement(u"V_COD"_s, t->value(u"V_COD"_s).toString());
            w.writeEndElement();
        }
        if (t->bookmarkValid(actual))
            t->gotoBookmark(actual);
        m_contexto.vista.endUpdate();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// Passes the codes of the filtered rows as XML to a dialog that edits the actions table. It stops
// early when there are too many rows, none at all, or the dialog's class is not registered.
void ComandosInfRecogidas::GrabaActuacionMasiva()
{
    const int limite = LimiteActuacionMasiva();
    dataset::MemTable* t = m_contexto.modelo.Tabla();
    if (!t)
        return;
    // Lives until the method returns, so the limit check, the XML and the row count given to the
    // dialog are all taken under the same filter. It has to come before the first recordCount.
    const FiltroRejillaAplicado filtro(m_contexto.vista);
    // The limit itself is allowed: with 500, a table of 500 rows goes on and one of 501 stops with
    // the message.
    if (t->isActive() && t->recordCount() > limite) {
        MuestraMensaje(rsgInformacion, MensajeLimite(limite), MB_ICONINFORMATION, MB_OK);
        return;
    }
    dataset::MemTable& actuaciones = fcdmMantenimientos->tbRecIncActuaciones;
    // An actions table that is already open also ends the command, so the dialog is only given one
    // that starts closed.
    if (!conFilasInfRec(t) || actuaciones.isActive())
        return;
    const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(u"TfRecogidasActMasiva"_s);
    if (!registro)
        return;
    const QString xml = XMLRecogidas();
    const int filas = t->recordCount();
    RegistroVentanas::Apertura apertura;
    apertura.clase = u"TfRecogidasActMasiva"_s;
    apertura.tipo = TipoApertura::ModalLiberada;
    // The report's own menu right applies: a dialog without a menu name would be read-only.
    apertura.nomMenu = m_contexto.ventana.NomMenu();
    apertura.captionMenu = m_contexto.ventana.CaptionMenu();
    // Captures locals by reference, so it is valid only while this method runs and must not be
    // kept after abre returns.
    apertura.prepara = [&](TfFormBase& dialogo) {
        const VentanaAbierta ventana(dialogo, registro->propiedades);
        ventana.asigna(props::DataSource, &actuaciones);
        ventana.asigna(props::Modo, TModoDatos::moEdicion);
        ventana.asigna(props::XMLRecogidas, xml);
        ventana.asigna(props::NumeroRecogidas, filas);
        ventana.asigna(props::CambioRegistroVisible, true);
    };
    RegistroVentanas::global().abre(apertura);
}

// Takes the codes from the whole table or from the grid's selection, loads them into the shared
// print table and prints from there. The report's own table keeps its order and its current row.
void ComandosInfRecogidas::ImprimeHojas(bool todas)
{
    dataset::MemTable* t = m_contexto.modelo.Tabla();
    QStringList codigos;
    if (todas) {
        if (!conFilasInfRec(t)) {
            MuestraMensaje(QCoreApplication::applicationName(), rsgTablasVacias, MB_ICONINFORMATION, MB_OK);
            return;
        }
        const dataset::MemTable::Bookmark actual = t->bookmark();
        for (t->first(); !t->eof(); t->next())
            codigos.append(t->value(u"V_COD"_s).toString());
        if (t->bookmarkValid(actual))
            t->gotoBookmark(actual);
    } else {
        widgets::GridTableView& vista = m_contexto.vista;
        const widgets::GridColumn* codigo = vista.columnByField(u"V_COD"_s);
        for (int fila : vista.selectedRows())
            codigos.append(vista.cellValue(fila, codigo).toString());
    }
    dataset::MemTable& impresion = fcdmConsultas->tbImpresionRecogidas;
    // The table is the print's alone: empty again after every print.
    const auto vacia = qScopeGuard([&impresion] {
        if (impresion.isActive())
            VaciaTablaSinRegistrar(impresion, {});
        impresion.close();
    });
    CargaImpresionRecogidas(*fcdmConsultas, codigos);
    const QString indice = impresion.isActive() ? impresion.indexFieldNames() : QString();
    // The origin agency stays ahead of the courier in the sort, so each agency's sheets come out
    // together, then by courier and by pickup code.
    if (MuestraMensaje(rsgConfirmacion, u"¿Desea ordernar por repartidor?"_s, MB_ICONQUESTION, MB_YESNO) == IDYES && impresion.isActive())
        impresion.setIndexFieldNames(u"V_COD_AGE_ORI;V_COD_REP;V_COD"_s);
    // Declared after the other guard and therefore run before it: the index goes back while the
    // table is still open, and only then is the table emptied and closed.
    const auto restauraIndice = qScopeGuard([&] {
        if (impresion.isActive())
            impresion.setIndexFieldNames(indice);
    });
    ImprimeInforme(u"Recogida"_s, nullptr, 0, false, true, false, false);
}

void ComandosInfRecogidas::NuevaRecogida_()
{
    // A pickup form of its own: one the user has open keeps its pickup.
    AbreRecogidas(QString(), moaRecAddRecogida, u"tsRecogida"_s, 0);
    if (m_contexto.aplicaFiltro)
        m_contexto.aplicaFiltro();
}

// Prints the report over the live result table, whose sort order is changed only for the duration
// of the print.
void ComandosInfRecogidas::Imprime()
{
    dataset::MemTable* t = m_contexto.modelo.Tabla();
    if (!t)
        return;
    const QString indice = t->indexFieldNames();
    const bool agrupa = MuestraMensaje(rsgConfirmacion, u"¿Desea agrupar por repartidor?"_s, MB_ICONQUESTION, MB_YESNO) == IDYES;
    // A group header starts anew each time its condition changes, so the rows must be sorted by
    // courier or the same courier would appear in several groups.
    if (agrupa)
        t->setIndexFieldNames(u"V_COD_REP"_s);
    // Puts the index back even if loading or printing throws; without grouping there is nothing to
    // restore.
    const auto restaura = qScopeGuard([&] {
        if (agrupa)
            t->setIndexFieldNames(indice);
    });
    // The report has to be loaded before its texts and group condition can be set, and these must
    // be set before it is printed.
    CargaInforme(u"InfRecogida"_s, 0, false);
    const ModeloInfRecogidas& modelo = m_contexto.modelo;
    AsignaTextoInforme(u"mMemoDesde"_s, modelo.TextoDesde());
    AsignaTextoInforme(u"mMemoHasta"_s, modelo.TextoHasta());
    AsignaTextoInforme(u"mMemoFecha"_s, modelo.TextoFecha());
    // Without grouping the condition falls back to the pickup code and the flag passed is false.
    AsignaCondicionGrupo(u"GroupHeader1"_s, agrupa ? u"frxdsInfRecogidas.\"V_COD_REP\""_s : u"frxdsInfRecogidas.\"V_COD\""_s, agrupa);
    ImprimeInforme(u"InfRecogida"_s, &m_contexto.vista, 0, false, true, true, true);
}

} // namespace recogidas
