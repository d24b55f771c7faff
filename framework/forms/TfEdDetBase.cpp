/*
 * Edits one line of a detail table held in memory, where accepting means posting the line and no
 * table is sent to the server. GrabaRegistro turns an exception from the post into a message and
 * false, leaving the line open for correction; on success it registers and filters the line's own
 * details again. Deleting first cancels a pending edit through CancelaCambios.
 */
#include "framework/forms/TfEdDetBase.h"

#include "data/ExceptionHandler.h"
#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "base/AppCom.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "platform/core/Exception.h"
#include "platform/dataset/MemTable.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

TfEdDetBase::TfEdDetBase(QWidget* parent) : KeyedEditDialog(u"barmngEdDetBase"_s, parent)
{
    setObjectName(u"fEdDetBase"_s);
    resize(670, 429);
}

TfEdDetBase::~TfEdDetBase() = default;

void TfEdDetBase::AbreDetalle(const TDetalle& detalle)
{
    FiltraDetalle(*detalle.TablaDetalle, detalle.CamposClave, u"="_s, detalle.ValoresClave);
}

bool TfEdDetBase::GrabaRegistro()
{
    // Without a table there is nothing to post, which counts as success.
    if (!tabla())
        return true;
    MemTable& t = *tabla();
    if (t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert) {
        QString error;
        std::optional<EgoCampoRequerido> requerido;
        try {
            // The post can throw. The required-field exception is caught apart and copied, because
            // it is needed after the handler to put the focus on that field.
            t.post();
        } catch (const EgoCampoRequerido& e) {
            requerido = e;
            error = e.message();
        } catch (const core::Exception& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        if (!error.isNull()) {
            // Noted before the message opens, since the message box takes the focus. The QPointer
            // becomes null if that window is destroyed while the message is up.
            const QPointer<QWidget> ventana = VentanaConFoco();
            MuestraMensaje(rsgError, error, MB_ICONINFORMATION, MB_OK);
            if (requerido)
                EnfocaCampoRequerido(ventana, *requerido);
            // The line stays being edited (or inserted) with the values given.
            if (t.state() == MemTable::State::Browse && !t.isEmpty())
                t.edit();
            return false;
        }
    }
    // Also runs when the line was not being edited, so the details are refreshed without any post.
    LimpiaDetalles();
    RegistraDetalles();
    FiltraDetalles(false);
    return true;
}

void TfEdDetBase::CancelaCambios()
{
    MemTable* t = tabla();
    // Outside Edit and Insert there is nothing to undo, so calling this twice does no harm.
    if (t && (t->state() == MemTable::State::Edit || t->state() == MemTable::State::Insert))
        t->cancel();
}

bool TfEdDetBase::CopiaRegistro()
{
    // Local tables are refused before the base starts copying, so the current line stays
    // untouched.
    if (tabla() && EsTablaLocal(*tabla())) {
        MuestraMensaje(rsgError, rsNoDisponibleTablasLocales, MB_ICONINFORMATION, MB_OK);
        return false;
    }
    return KeyedEditDialog::CopiaRegistro();
}

bool TfEdDetBase::EliminaRegistro()
{
    MemTable& t = *tabla();
    CancelaCambios();
    // Cancelling the insertion of the only line leaves the table empty, and then there is no row
    // left to delete.
    if (!t.isEmpty())
        t.deleteRecord();
    return true;
}
