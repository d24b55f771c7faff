/*
 * Builds the header of the shipment form in two rows and moves the shipment key between its three
 * edits and the rest of the form. The key edits are not bound: MuestraCodigo copies the key in
 * from the shipment row and Clave reads back whatever the edits hold. The pickup code and the new
 * delivery note are bound to the row by Enlaza instead. The remaining methods set colour,
 * visibility and focus; no signal is connected here, so the owner has to react to edits and
 * buttons.
 */
#include "shipments/form/CabeceraEnvio.h"

#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/RegularMask.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

QString nombreCabecera(const char16_t* n)
{
    return QString::fromUtf16(n);
}

} // namespace

CabeceraEnvio::CabeceraEnvio(TfFormBase& ventana, QWidget* padre) : QWidget(padre), m_ventana(ventana)
{
    setObjectName(nombreCabecera(Nombre));
    auto* filas = new QVBoxLayout(this);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setSpacing(2);
    auto* fila = new QHBoxLayout;
    filas->addLayout(fila);
    auto* etiqueta = new QLabel(u"Envío"_s, this);
    etiqueta->setObjectName(nombreCabecera(EtiquetaCodigo));
    fila->addWidget(etiqueta);
    const auto clave = [&](const char16_t* n, int digitos) {
        auto* e = new widgets::TextEdit(this);
        e->setObjectName(nombreCabecera(n));
        // The mask bounds what is typed; a text set from a row or the clipboard is shown whole.
        widgets::setRegularMask(*e, u"[0-9]{0, %1}"_s.arg(digitos));
        // Two digits wider than the key part, in the window's font: 6 digits give the width of 8
        // zeros, 10 that of 12.
        e->setFixedWidth(ventana.fontMetrics().horizontalAdvance(QString(digitos + 2, u'0')));
        fila->addWidget(e);
        return e;
    };
    meCodAgeCargo = clave(CodAgeCargo, 6);
    meCodAgeOri = clave(CodAgeOri, 6);
    meAlbaran = clave(Albaran, 10);
    bBuscarEnvio = new QPushButton(u"Buscar envío"_s, this);
    bBuscarEnvio->setObjectName(nombreCabecera(BuscarEnvio));
    bRefrescaTodo = new QPushButton(u"Refrescar todo"_s, this);
    bRefrescaTodo->setObjectName(nombreCabecera(RefrescaTodo));
    fila->addWidget(bBuscarEnvio);
    fila->addWidget(bRefrescaTodo);
    // The delivery note of a new shipment, shown while one is typed.
    lbAlbaran = new QLabel(u"Albarán"_s, this);
    lbAlbaran->setObjectName(nombreCabecera(EtiquetaAlbaranNuevo));
    lbAlbaran->hide();
    medbAlbaran = new widgets::TextEdit(this);
    medbAlbaran->setObjectName(nombreCabecera(AlbaranNuevo));
    widgets::setRegularMask(*medbAlbaran, u"[0-9]{0, 10}"_s);
    medbAlbaran->hide();
    fila->addWidget(lbAlbaran);
    fila->addWidget(medbAlbaran);

    // fila is captured by reference, so a label goes to the row that fila points to at the time of
    // the call, not to the one it had here.
    const auto indicador = [&](const char16_t* n, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nombreCabecera(n));
        l->hide();
        fila->addWidget(l);
        return l;
    };
    auto* primera = fila;
    // From here on indicador adds to the second row; primera keeps the first one for the pickup
    // controls.
    fila = new QHBoxLayout;
    filas->addLayout(fila);
    lbTipoAsoc = indicador(TipoAsoc, {});
    lbEstadoEnvio = indicador(EstadoEnvio, u"Pend. de validar"_s);
    lbModDestinatario = indicador(ModDestinatario, u"Modificado por el destinatario"_s);
    lbFecEntrCli = indicador(FecEntrCli, u"Fecha indicada por el cliente"_s);
    lbVerDirecciones = indicador(EtiquetaVerDirecciones, u"Tiene 2ª direcciones"_s);
    bVerDirecciones = new QPushButton(u"Ver direcciones"_s, this);
    bVerDirecciones->setObjectName(nombreCabecera(VerDirecciones));
    bVerDirecciones->hide();
    fila->addWidget(bVerDirecciones);
    lbAvisos = indicador(Avisos, {});
    // Made without indicador because it stays visible from the start, empty until a state is set.
    lbEstadoActual = new QLabel(this);
    lbEstadoActual->setObjectName(nombreCabecera(EstadoActual));
    lbEstadoActual->setStyleSheet(u"font-weight: bold;"_s);
    fila->addWidget(lbEstadoActual);
    lbFecHorUltEst = indicador(FecHorUltEst, {});
    fila->addStretch(1);
    // Back to the first row: the stretch pushes the pickup controls to its right end.
    fila = primera;
    fila->addStretch(1);
    auto* recAsoc = new QLabel(u"Recogida"_s, this);
    recAsoc->setObjectName(nombreCabecera(EtiquetaRecAsoc));
    fila->addWidget(recAsoc);
    cdbeCodRecAsoc = new widgets::TextEdit(this);
    cdbeCodRecAsoc->setObjectName(nombreCabecera(CodRecAsoc));
    cdbeCodRecAsoc->setReadOnly(true);
    cdbeCodRecAsoc->setFixedWidth(ventana.fontMetrics().horizontalAdvance(QString(18, u'0')));
    fila->addWidget(cdbeCodRecAsoc);
    bRecAsoc = new QPushButton(u"Ver recogida asociada"_s, this);
    bRecAsoc->setObjectName(nombreCabecera(RecAsoc));
    bRecAsoc->setEnabled(false);
    fila->addWidget(bRecAsoc);
}

void CabeceraEnvio::Enlaza(MemTable& envios)
{
    cdbeCodRecAsoc->bind(&envios, u"V_COD_REC_ASOC"_s);
    // The same field that MuestraCodigo copies into meAlbaran, but here the edit works on the row
    // itself.
    medbAlbaran->bind(&envios, u"V_ALBARAN"_s);
}

// Nothing is checked: an empty edit gives an empty part, and the origin branch is read even while
// AjustaCodigoCorto hides its edit.
TClaveEnvio CabeceraEnvio::Clave() const
{
    return {meCodAgeCargo->text().trimmed(), meCodAgeOri->text().trimmed(), meAlbaran->text().trimmed()};
}

void CabeceraEnvio::MuestraCodigo(const MemTable& envios)
{
    // Clearing first means that an inactive or empty table leaves no key of the previous shipment
    // behind.
    LimpiaCodigo();
    if (!envios.isActive() || envios.isEmpty())
        return;
    meCodAgeCargo->setText(envios.value(u"V_COD_AGE_CARGO"_s).toString());
    meCodAgeOri->setText(envios.value(u"V_COD_AGE_ORI"_s).toString());
    meAlbaran->setText(envios.value(u"V_ALBARAN"_s).toString());
    for (widgets::TextEdit* e : {meCodAgeCargo, meCodAgeOri, meAlbaran})
        if (e->hasFocus())
            m_ventana.setStrContenido(e->text());
}

void CabeceraEnvio::LimpiaCodigo()
{
    for (widgets::TextEdit* e : {meCodAgeCargo, meCodAgeOri, meAlbaran})
        e->clear();
}

// The new shipment's delivery note, medbAlbaran, does not count as part of the key.
bool CabeceraEnvio::ClaveConFoco() const
{
    return meCodAgeCargo->hasFocus() || meCodAgeOri->hasFocus() || meAlbaran->hasFocus();
}

// Works both ways: false gives the key edits their normal colour back and hides lbEstadoEnvio,
// whatever text that label holds.
void CabeceraEnvio::MarcaAnulado(bool anulado)
{
    const QString estilo = anulado ? u"color: #c00000;"_s : QString();
    for (widgets::TextEdit* e : {meCodAgeCargo, meCodAgeOri, meAlbaran})
        e->setStyleSheet(estilo);
    if (anulado) {
        lbEstadoEnvio->setText(u"Anulado"_s);
        lbEstadoEnvio->setStyleSheet(estilo);
    }
    lbEstadoEnvio->setVisible(anulado);
}

void CabeceraEnvio::AjustaCodigoCorto()
{
    meCodAgeOri->setVisible(!SesionActiva.UsaCodigoCorto);
}

void CabeceraEnvio::EnfocaBuscar()
{
    // isVisible() is also false while a parent is hidden, so before the window is shown this does
    // nothing.
    if (bBuscarEnvio->isEnabled() && bBuscarEnvio->isVisible())
        bBuscarEnvio->setFocus();
}

void CabeceraEnvio::EnfocaClave()
{
    // Unlike EnfocaBuscar this does not ask for visibility: Qt keeps the request of a hidden edit
    // and can grant it once shown.
    if (meCodAgeCargo->isEnabled())
        meCodAgeCargo->setFocus();
}
