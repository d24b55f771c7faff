/*
 * Carries a delivery note between the service's bridge line and the note's own tables, and opens
 * the form that edits it. AbreAlbaranDesdeServicio opens the form and, for an existing line, fills
 * the note and its notices from the line. On acceptance GrabaAlbaran posts the note, has it
 * checked and, only if the check gives 0, copies it back into the line. Both directions walk the
 * same two field lists, so a field added to a list travels both ways and must exist in the line
 * and in the note's or the notices' table.
 */
#include "invoicing/notes/bridge/PuenteAlbaran.h"

#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "data/EjecutaServidor.h"
#include "data/ParametrosProcedimiento.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/TfFormBase.h"
#include "invoicing/notes/bridge/ParametrosPaGrabaAlbaran.h"
#include "invoicing/notes/routines/VentanaAlbaranes.h"
#include "invoicing/notes/routines/appAlbaranes.h"
#include "invoicing/routines/ErroresServicio.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

namespace {

QStringList puenteAlbaranCampos(const char* const* nombres, std::size_t n)
{
    QStringList out;
    for (std::size_t i = 0; i < n; ++i)
        out.append(QString::fromLatin1(nombres[i]));
    return out;
}

// The key fields lead both lists.
constexpr int puenteAlbaranClave = 2;

// Edit and Insert are the states with pending changes; callers test this before post or cancel,
// which have nothing to act on otherwise.
bool puenteAlbaranEditando(const MemTable& tabla)
{
    return tabla.state() == MemTable::State::Edit || tabla.state() == MemTable::State::Insert;
}

} // namespace

// The list is built on first use and then shared. V_ALBARAN and V_SUBALBARAN must stay in the
// first two places, because the copy back to the line skips the key by position, not by name.
const QStringList& CamposAlbaranPuente()
{
    static const char* const nombres[] = {
        "V_ALBARAN",       "V_SUBALBARAN",   "D_FECHA",        "V_COD_CLI",    "V_COD_CLI_DEP",   "V_COD_CLI_OPEN",     "V_COD_REP",
        "V_REF",           "V_PERS_CONTACTO", "V_EMAIL",       "V_TLF_MOVIL",  "V_TRANSITO",      "V_COD_RUTA",         "F_BASE_IMP",
        "F_TOTAL",         "B_FACT_MAN_REP", "V_NOM_ORI",      "V_TIPO_VIA_ORI", "V_DIR_ORI",     "V_NUM_ORI",          "V_PISO_ORI",
        "V_POB_ORI",       "V_CP_ORI",       "V_COD_PRO_ORI",  "V_TLF_ORI",    "V_COD_AGE_ORI",   "V_NOM_DES",          "V_TIPO_VIA_DES",
        "V_DIR_DES",       "V_NUM_DES",      "V_PISO_DES",     "V_POB_DES",    "V_CP_DES",        "V_COD_PRO_DES",      "V_TLF_DES",
        "V_COD_AGE_DES",   "V_OBS",          "V_COD_ARTI",     "V_COD_SAL_RUTA", "B_SABADO",      "B_RETORNO",          "V_PORTES",
        "F_ALTO",          "F_ANCHO",        "F_LARGO",        "F_PESO_REAL",  "F_PESO_VOL",      "F_PESO_FACT",        "B_ACUSE",
        "I_DOC",           "I_PAQ",          "I_BUL",          "F_COB_CLI",    "F_REEMBOLSO",     "F_VALOR",            "F_ANTICIPO",
        "B_FACT_ANTICIPO", "B_GEST_ORI",     "B_GEST_DES",     "B_MANIPULACION", "V_CARGOS_ADUANEROS", "B_VALORADO",     "V_COD_PAIS",
        "V_CAMPO_1",       "V_CAMPO_2",      "V_CAMPO_3",      "V_CAMPO_4",    "B_CAMPO_5",       "V_FRANJA_HORARIA",   "SD_HORA_ALB_INI",
        "SD_HORA_ALB_FIN"};
    static const QStringList campos = puenteAlbaranCampos(nombres, std::size(nombres));
    return campos;
}

// The prefix of these names matters as well as their order: CopiaAlbaranAServPuente takes a name
// starting with "B_" for a flag and any other for text when it has no notices row to read.
const QStringList& CamposAvisosPuente()
{
    static const char* const nombres[] = {
        "V_ALBARAN",           "V_SUBALBARAN",       "V_REM_MOVILES",        "V_REM_DIR_EMAILS",     "B_REM_ALTA_SMS",
        "B_REM_ALTA_EMAIL",    "B_REM_TRANSITO_SMS", "B_REM_TRANSITO_EMAIL", "B_REM_ENTREGA_SMS",    "B_REM_ENTREGA_EMAIL",
        "B_REM_INCI_SMS",      "B_REM_INCI_EMAIL",   "B_REM_RES_INCI_SMS",   "B_REM_RES_INCI_EMAIL", "B_REM_REP_SMS",
        "B_REM_REP_EMAIL",     "B_REM_REC_DEL_SMS",  "B_REM_REC_DEL_EMAIL",  "V_DES_MOVILES",        "V_DES_DIR_EMAILS",
        "B_DES_ALTA_SMS",      "B_DES_ALTA_EMAIL",   "B_DES_TRANSITO_SMS",   "B_DES_TRANSITO_EMAIL", "B_DES_INCI_SMS",
        "B_DES_INCI_EMAIL",    "B_DES_RES_INCI_SMS", "B_DES_RES_INCI_EMAIL", "B_DES_REP_SMS",        "B_DES_REP_EMAIL",
        "B_DES_REC_DEL_SMS",   "B_DES_REC_DEL_EMAIL"};
    static const QStringList campos = puenteAlbaranCampos(nombres, std::size(nombres));
    return campos;
}

void CopiaServPuenteAAlbaran(const MemTable& servPuente, MemTable& albaranes, MemTable& albAvisos)
{
    albaranes.append();
    // Here the key fields are copied too, since the appended row has no key yet.
    // AsignaValorCopiado is used instead of a plain setValue because a null from the line may land
    // in a field the note requires.
    for (const QString& c : CamposAlbaranPuente())
        AsignaValorCopiado(albaranes, c, servPuente.value(c));
    albaranes.post();
    albAvisos.append();
    for (const QString& c : CamposAvisosPuente())
        AsignaValorCopiado(albAvisos, c, servPuente.value(c));
    albAvisos.post();
}

void CargaAlbaranDesdeServPuente(MemTable& servPuente, MemTable& albaranes, MemTable& albAvisos)
{
    // Has to come first, as the copy appends to tables that are already open. TraeAlbaran receives
    // no tables, so the ones passed to this function must be the module's own, as
    // AbreAlbaranDesdeServicio passes them.
    TraeAlbaran(QString(), QString());
    CopiaServPuenteAAlbaran(servPuente, albaranes, albAvisos);
}

void CopiaAlbaranAServPuente(const MemTable& albaranes, const MemTable& albAvisos, MemTable& servPuente)
{
    // The caller must have put the line in editing or insertion already; this function posts the
    // line but never starts the edit.
    Q_ASSERT(servPuente.state() == MemTable::State::Edit || servPuente.state() == MemTable::State::Insert);
    const QStringList& nota = CamposAlbaranPuente();
    // Starts at index 2, past V_ALBARAN and V_SUBALBARAN, so the line keeps the key it had.
    for (int i = puenteAlbaranClave; i < nota.size(); ++i)
        servPuente.setValue(nota[i], albaranes.value(nota[i]));
    const QStringList& avisos = CamposAvisosPuente();
    const bool conAvisos = TablaConFila(albAvisos);
    for (int i = puenteAlbaranClave; i < avisos.size(); ++i) {
        const QString& c = avisos[i];
        // Without a notices row every notices field is still written, so that no earlier value
        // survives in the line: B_REM_ALTA_SMS becomes false and V_REM_MOVILES an empty text.
        if (conAvisos)
            servPuente.setValue(c, albAvisos.value(c));
        else
            servPuente.setValue(c, c.startsWith(u"B_") ? core::Variant(false) : core::Variant(QString()));
    }
    servPuente.post();
}

bool EsLineaDelAlbaran(const MemTable& servPuente, const MemTable& albaranes)
{
    // A missing row on either side counts as no match. Otherwise both key parts must agree as
    // text: sub-numbers "001" and "002" of one note give false.
    if (!TablaConFila(servPuente) || !TablaConFila(albaranes))
        return false;
    for (const QString& campo : {u"V_ALBARAN"_s, u"V_SUBALBARAN"_s})
        if (servPuente.value(campo).toString() != albaranes.value(campo).toString())
            return false;
    return true;
}

remoting::DataParameterArray EntradasGrabaAlbaran(const MemTable& albaranes, const QString& codAgencia)
{
    // ConstruyeEntradas only reads the table.
    MemTable& nota = const_cast<MemTable&>(albaranes);
    // The two lambdas answer the parameter declarations by name, one for tables and one for loose
    // values. They hold references to this function's arguments, which is enough because
    // ConstruyeEntradas finishes before the return.
    const OrigenesEntradas origenes{[&nota](QStringView tabla) -> MemTable& {
                                        // An unexpected name raises an exception, so a declaration
                                        // changed without this code stops the call instead of
                                        // sending a wrong input. The value lambda does the same.
                                        if (tabla != u"tbAlbaranes")
                                            throw core::Exception(u"PA_GRABA_ALBARAN_ERROR no lee la tabla "_s + tabla);
                                        return nota;
                                    },
                                    [&codAgencia](QStringView nombre) {
                                        if (nombre != u"CodAgencia")
                                            throw core::Exception(u"PA_GRABA_ALBARAN_ERROR no conoce el valor "_s + nombre);
                                        return core::Variant(codAgencia);
                                    },
                                    false};
    return ConstruyeEntradas(EntradasPaGrabaAlbaran, origenes);
}

int CompruebaAlbaranServidor(const MemTable& albaranes)
{
    Q_ASSERT(fcdmSincFactu);
    remoting::DataParameterArray salida;
    // The command fills salida, from which the result code is then read; the branch comes from the
    // active session rather than from the note.
    EjecutaComandoServidor(u"PA_GRABA_ALBARAN_ERROR"_s, EntradasGrabaAlbaran(albaranes, SesionActiva.CodAgencia), salida,
                           fcdmSincFactu->rcRemoteCommand);
    return ValorParametro(salida, u"iCodErrorOut").toInt();
}

bool GrabaAlbaran(MemTable& albaranes, MemTable& albAvisos, MemTable& servPuente, const QString& subalbaranCaja,
                  const std::function<int(const MemTable&)>& comprueba)
{
    // Pending edits are posted before the check, so that the check and the later copy read the
    // values just entered.
    if (puenteAlbaranEditando(albaranes))
        albaranes.post();
    if (puenteAlbaranEditando(albAvisos))
        albAvisos.post();
    const int codigo = comprueba(albaranes);
    if (codigo != 0) {
        MuestraMensaje(rsgError, TextoErrorGrabaAlbaran(codigo), MB_ICONINFORMATION, MB_OK);
        // The posts above ended the editing, so it is reopened for the user to correct the note.
        // The notices row follows only if one exists and the box is not "000": "001" with a row
        // reopens both tables, "001" without one only the note.
        albaranes.edit();
        if (subalbaranCaja != u"000" && albAvisos.isActive() && !albAvisos.isEmpty())
            albAvisos.edit();
        return false;
    }
    // Reached only with code 0, so a rejected note never alters the line.
    CopiaAlbaranAServPuente(albaranes, albAvisos, servPuente);
    return true;
}

bool AbreAlbaranDesdeServicio(bool nueva, MemTable& servPuente)
{
    const QString clase = u"TfAlbaranes"_s;
    RegistroVentanas& registro = RegistroVentanas::global();
    // Leaves before anything is touched: the line stays in whatever editing state the caller gave
    // it, unlike after a cancelled form.
    if (!registro.estaRegistrada(clase))
        return false;
    // A visible instance is cancelled before it is closed, so its unfinished note is dropped
    // first. Sending the deferred deletions at once destroys an instance that was queued for
    // deletion, instead of leaving it until control returns to the event loop, after the new form
    // has been requested.
    if (TfFormBase* abierto = registro.instancia(clase); abierto && abierto->isVisible()) {
        if (auto* ventana = dynamic_cast<VentanaAlbaranes*>(abierto))
            ventana->CancelaAlbaran();
        abierto->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const ElementoMenu menu = ElementoMenuPrincipal(u"bbtnServicios"_s);
    RegistroVentanas::Apertura apertura;
    apertura.clase = clase;
    apertura.tipo = TipoApertura::ModalLiberada;
    apertura.nomMenu = menu.nombre;
    apertura.captionMenu = menu.caption;
    // The order matters: the mode is set, the note is reset, and only then is an existing line
    // loaded, or the reset would act on the loaded note. A new line skips the load and starts from
    // the reset form. Capturing servPuente by reference relies on the opening being modal.
    apertura.prepara = [nueva, &servPuente](TfFormBase& form) {
        auto* ventana = dynamic_cast<VentanaAlbaranes*>(&form);
        Q_ASSERT(ventana);
        ventana->setModoDatos(nueva ? AlbaranMostrado::TModoDatos::modInsercion : AlbaranMostrado::TModoDatos::modEdicion);
        ventana->CierraAlbaran();
        if (!nueva) {
            TfcdmSincFactu& m = *fcdmSincFactu;
            CargaAlbaranDesdeServPuente(servPuente, m.tbAlbaranes, m.tbAlbAvisos);
        }
    };
    // Any result but Accepted counts as a cancel. The state is tested because the line may no
    // longer be in editing by then, and in that case there is nothing to undo.
    const bool aceptado = registro.abre(apertura) == QDialog::Accepted;
    if (!aceptado && puenteAlbaranEditando(servPuente))
        servPuente.cancel();
    return aceptado;
}

} // namespace facturacion
