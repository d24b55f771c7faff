/*
 * Lists the shipments due today that have not reached the agency and reports the marked ones to
 * the server. Applying the filter reloads the table with a query built from the session and clears
 * the marks. Communicating takes the confirmed keys from ComandosComunicacion, sends them, shows
 * the refusals and removes the accepted rows from the list. The table belongs to the shared data
 * module, so the window only borrows it.
 */
#include "reports/incidents/communication/TfInfComunicacionIncPenLleg.h"

#include "base/appGlobales.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "reports/incidents/communication/ComandosComunicacion.h"
#include "reports/incidents/communication/ConsultaInfComunicacionIncPenLleg.h"
#include "reports/incidents/communication/OperacionComunicacion.h"
#include "reports/incidents/communication/TfListadoErrorComIncPenLleg.h"
#include "service/EnviosErrorStructArray.h"
#include "service/EnviosStructArray.h"
#include "service/IMantenimientosService.h"

#include <QtCore/QSet>

using namespace Qt::Literals::StringLiterals;
using namespace comunicaciones;

namespace {

// The grid gets its columns in this order. CB_MARCAR is the field the marking uses and
// V_COD_AGE_CARGO the one the counts hang on, so both must stay.
constexpr ColumnaComunicacion kColumnasPenLleg[] = {
    {u"CB_MARCAR", u"Marcar"},
    {u"V_COD_AGE_CARGO", u"Agencia cargo"},
    {u"V_COD_AGE_ORI", u"Agencia origen"},
    {u"V_ALBARAN", u"Albarán"},
    {u"V_COD_TIPO_EST", u"Cód. tipo estado"},
    {u"V_DES_TIPO_EST", u"Descripción tipo estado"},
    {u"V_COD_TIPO_SERV", u"Cód. tipo servicio"},
    {u"V_DES_TIPO_SERV", u"Descripción tipo servicio"},
    {u"I_BUL", u"Bultos"},
    {u"V_NOM_ORI", u"Remitente"},
    {u"V_NOM_DES", u"Destinatario"},
    {u"V_DIR_DES", u"Dirección destino"},
    {u"V_POB_DES", u"Población destino"},
    {u"V_CP_DES", u"C.P. destino"},
    {u"V_COD_CLI", u"Cód. cliente"},
    {u"V_NOM_CLI", u"Nombre cliente"},
    {u"V_COD_CLI_DEP", u"Cód. departamento"},
    {u"V_NOM_CLI_DEP", u"Nombre departamento"},
    {u"V_REF", u"Referencia"},
    {u"V_COD_PUN_LEC", u"Últ. punto lectura"},
    {u"V_DES_PUN_LEC", u"Descripción últ. punto lectura"},
};

constexpr auto kComunicarPenLleg = u"bbtnComunicarIncPenLleg";

// The separator keeps different keys apart: without it, "12" with "3" and "1" with "23" would both
// give "123".
QString clavePenLleg(const QString& cargo, const QString& ori, const QString& albaran)
{
    return cargo + u'/' + ori + u'/' + albaran;
}

} // namespace

TfInfComunicacionIncPenLleg::TfInfComunicacionIncPenLleg(QWidget* parent) : TfInfBase(parent)
{
    setObjectName(u"fInfComunicacionIncPenLleg"_s);
    setWindowTitle(u"Comunicación de estados pendiente de llegada"_s);
    setMinimumSize(756, 566);
    // The list has no filter of its own: "Aplicar filtro" (F5) loads it.
    pnFiltro()->hide();
    // The handler captures this, and the helper is held by the window. The helper must exist
    // before the lines below, which use its bar, marking and commands.
    m_comun = std::make_unique<ComandosComunicacion>(*this, Tabla(), kColumnasPenLleg, QString::fromUtf16(kComunicarPenLleg), u"Comunicar estado"_s,
                                                     [this] { bbtnComunicarIncPenLlegClick(); });
    barmngOtros = m_comun->Barra();
    m_comun->Marcado().InvierteAlPulsar();
    // A double click goes to the shipment.
    grdInfBase()->setCellDoubleClickHandler([this] { m_comun->Comandos().pulsa(u"bbtnIrEnvio"_s); });
}

TfInfComunicacionIncPenLleg::~TfInfComunicacionIncPenLleg() = default;

MarcadoRejilla& TfInfComunicacionIncPenLleg::Marcado() const
{
    return m_comun->Marcado();
}

dataset::MemTable& TfInfComunicacionIncPenLleg::Tabla() const
{
    return fcdmConsultas->tbInfComunicacionIncPenLleg;
}

void TfInfComunicacionIncPenLleg::FormShow()
{
    TfInfBase::FormShow();
}

void TfInfComunicacionIncPenLleg::CompruebaPermisos()
{
    TfInfBase::CompruebaPermisos();
    m_comun->CompruebaPermisos();
}

// The session's user type and agency are read on each press, so the query reflects their current
// values.
void TfInfComunicacionIncPenLleg::bbtnAplicarFiltroClick()
{
    TfInfBase::bbtnAplicarFiltroClick();
    dataset::MemTable& t = Tabla();
    // The table is closed before its parameter changes, and opening it again loads the rows for
    // the new text.
    t.close();
    t.setParam(u"AddSQL"_s,
               ConsultaInfComunicacionIncPenLleg(SesionActiva.TipoUsuario, SesionActiva.CodAgencia, FiltroVisibilidadEnvios(u"E"_s)));
    t.open();
    m_comun->Marcado().Reinicia();
}

void TfInfComunicacionIncPenLleg::bbtnMarcarTodosClick()
{
    m_comun->MarcarTodos();
}

// Works from the keys gathered before the call, not from the current row. With three shipments
// sent and one refused, two rows leave the list and one stays. If the call throws, nothing below
// runs and the list is left as it was.
void TfInfComunicacionIncPenLleg::bbtnComunicarIncPenLlegClick()
{
    const std::optional<EnviosStructArray> envios = m_comun->Confirmados(QString::fromUtf16(Pregunta));
    if (!envios)
        return;
    dataset::MemTable& t = Tabla();
    std::optional<EnviosErrorStructArray> rechazados;
    ServicioComunicacion().ComunicaEstPenLleg(envios, rechazados);
    QSet<QString> quedan;
    // No answer list and an empty one mean the same: nothing was refused, so every row sent can be
    // removed.
    if (rechazados && rechazados->Count() > 0) {
        for (int i = 0; i < rechazados->Count(); ++i) {
            const EnviosErrorStruct& r = *rechazados->ItemAt(i);
            quedan.insert(clavePenLleg(r.strCodAgeCargo, r.strCodAgeOri, r.strAlbaran));
        }
        // The error window is created at the first refusal and reused afterwards; only its list is
        // replaced each time.
        if (!m_errores) {
            m_errores = TfFormBase::Nuevo<TfListadoErrorComIncPenLleg>(this);
            m_errores->setNomMenu(NomMenu());
            m_errores->setCaptionMenu(CaptionMenu());
        }
        m_errores->setListadoErrorComIncPenLLeg(*rechazados);
        // The dialog is modal, so the rows are removed only after the user has closed it.
        m_errores->exec();
    }
    // The shipments taken leave the list unsent; the refused ones stay, unmarked.
    grdInfBase()->beginUpdate();
    // Controls and grid are held still while rows are deleted, and released in the reverse order
    // afterwards.
    t.disableControls();
    for (int i = 0; i < envios->Count(); ++i) {
        const EnviosStruct& e = *envios->ItemAt(i);
        // Each row is located again by its key because deletions shift the positions. A refused
        // key is not even searched for, and one no longer in the table is skipped, so the deletion
        // acts only on a row just found.
        if (!quedan.contains(clavePenLleg(e.strCodAgeCargo, e.strCodAgeOri, e.strAlbaran))
            && t.locate(u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN"_s, {core::Variant(e.strCodAgeCargo), core::Variant(e.strCodAgeOri),
                                                                      core::Variant(e.strAlbaran)}))
            BorraFilaSinRegistrar(t);
    }
    t.enableControls();
    grdInfBase()->endUpdate();
    m_comun->Marcado().Reinicia();
}

void TfInfComunicacionIncPenLleg::acIrEnvioExecute()
{
    m_comun->IrEnvio();
}
