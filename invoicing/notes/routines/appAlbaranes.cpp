/*
 * Loads a note into the tables of fcdmSincFactu and then drives the open form from what the tables
 * hold. MuestraAlbaran fetches through TraeAlbaran, which sets the key parameters before any
 * request, and chooses between showing and resetting the form by whether a row came back. The
 * clipboard routines work on the two boxes alone and leave the tables as they are.
 */
#include "invoicing/notes/routines/appAlbaranes.h"

#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmSincFactu.h"
#include "invoicing/notes/routines/VentanaAlbaranes.h"
#include "platform/dataset/FrozenControls.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace facturacion {

namespace {

// The module must exist before a routine here runs: the assertion is checked in debug builds only.
TfcdmSincFactu& appAlbaranesModulo()
{
    Q_ASSERT(fcdmSincFactu);
    return *fcdmSincFactu;
}

QString appAlbaranesClave(const QString& valor)
{
    return valor.isEmpty() ? u" "_s : valor;
}

// end(false) drops any selection, so the next key typed adds to the number instead of replacing
// it.
void appAlbaranesFoco(QLineEdit& numero)
{
    numero.setFocus();
    numero.end(false);
}

} // namespace

void AsignaParamAlbaran(const QString& numero, const QString& subalbaran, MemTable& tabla)
{
    tabla.setParam(u"V_ALBARAN"_s, appAlbaranesClave(numero));
    tabla.setParam(u"V_SUBALBARAN"_s, appAlbaranesClave(subalbaran));
}

void TraeAlbaran(const QString& numero, const QString& subalbaran)
{
    TfcdmSincFactu& m = appAlbaranesModulo();
    MemTable& albaranes = m.tbAlbaranes;
    if (subalbaran == u"000") {
        dataset::FrozenControls congelados(albaranes);
        AsignaParamAlbaran(numero, subalbaran, albaranes);
        fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&albaranes, nullptr, {}}}, ServiceKind::SincFactuService);
        return;
    }
    MemTable& avisos = m.tbAlbAvisos;
    dataset::FrozenControls cAlbaranes(albaranes), cAvisos(avisos);
    AsignaParamAlbaran(numero, subalbaran, albaranes);
    AsignaParamAlbaran(numero, subalbaran, avisos);
    // Both must be empty: "1234567" with an empty sub-number still goes to the server, with a
    // blank as V_SUBALBARAN.
    if (numero.isEmpty() && subalbaran.isEmpty()) {
        AbreTablaVacia(albaranes);
        AbreTablaVacia(avisos);
        return;
    }
    fClientDataModule->TraeMaestroDetalle({TMaestroDetalle{&albaranes, nullptr, {}}, TMaestroDetalle{&avisos, &albaranes, {}}},
                                          ServiceKind::SincFactuService);
}

void MuestraAlbaran(VentanaAlbaranes& ventana, const QString& numero, const QString& subalbaran)
{
    TraeAlbaran(numero, subalbaran);
    const MemTable& albaranes = appAlbaranesModulo().tbAlbaranes;
    // The boxes are filled from the fetched row, not from the arguments, so they agree with the
    // table.
    const bool hay = albaranes.isActive() && !albaranes.isEmpty();
    ventana.MuestraNumeroAlbaran(hay ? albaranes.value(u"V_ALBARAN"_s).toString() : QString(),
                                 hay ? albaranes.value(u"V_SUBALBARAN"_s).toString() : QString());
    if (hay)
        ventana.MuestraAlbaranCargado();
    else
        ventana.CierraAlbaran();
}

void CopiaAlbaranPortapapeles(QLineEdit& numero, QLineEdit& subalbaran)
{
    const QString texto = numero.text() + subalbaran.text();
    if (numero.isEnabled() && numero.isVisible())
        appAlbaranesFoco(numero);
    QGuiApplication::clipboard()->setText(texto);
}

void PegaAlbaranPortapapeles(QLineEdit& numero, QLineEdit& subalbaran)
{
    QString texto = QGuiApplication::clipboard()->text();
    if (texto.isEmpty())
        return;
    // Stripped before measuring, so "1234567001" with a trailing line break still counts ten and
    // splits into "1234567" and "001". Spaces stay and count, and text of line breaks alone
    // empties both boxes.
    texto.remove(u'\t').remove(u'\n').remove(u'\r');
    if (texto.size() == 10) {
        numero.setText(texto.left(7));
        subalbaran.setText(texto.mid(7, 3));
    } else {
        numero.clear();
        subalbaran.clear();
    }
    appAlbaranesFoco(numero);
}

} // namespace facturacion
