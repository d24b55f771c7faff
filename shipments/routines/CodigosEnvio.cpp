/*
 * Moves a shipment code between the clipboard and three edits, and cuts parcel labels into their
 * parts. Everything is decided by length: fixed widths tell a bare delivery note, a short code and
 * a full code apart, and a label is accepted at one exact size. The session's UsaCodigoCorto
 * chooses which code length a paste accepts.
 */
#include "shipments/routines/CodigosEnvio.h"

#include "base/appGlobales.h"
#include "base/gorbvisual.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CodigosEnvioLargoAgencia = 6;
constexpr int CodigosEnvioLargoAlbaran = 10;
// 6 + 10 = 16 characters without the origin agency; the full code below has 2 * 6 + 10 = 22.
constexpr int CodigosEnvioLargoCorto = CodigosEnvioLargoAgencia + CodigosEnvioLargoAlbaran;
constexpr int CodigosEnvioLargoCompleto = 2 * CodigosEnvioLargoAgencia + CodigosEnvioLargoAlbaran;
constexpr int CodigosEnvioLargoBulto = 24;

void enfocaAlFinal(QLineEdit& edit)
{
    edit.setFocus();
    edit.setCursorPosition(int(edit.text().size()));
}

} // namespace

void PegaCodigoEnvio(QLineEdit& ageCargo, QLineEdit& ageOri, QLineEdit& albaran)
{
    const QClipboard* portapapeles = QGuiApplication::clipboard();
    QString texto = portapapeles->text();
    if (texto.isEmpty())
        return;
    // Must come before the length tests, since a trailing line break would turn 16 characters into
    // 17 and the code would be rejected.
    texto.remove(u'\t').remove(u'\n').remove(u'\r');

    if (texto.size() <= CodigosEnvioLargoAlbaran && albaran.hasFocus()) {
        albaran.setText(texto);
        return;
    }
    if (texto.size() == CodigosEnvioLargoCorto && SesionActiva.UsaCodigoCorto) {
        ageCargo.setText(texto.left(CodigosEnvioLargoAgencia));
        ageOri.clear();
        albaran.setText(texto.mid(CodigosEnvioLargoAgencia));
    } else if (texto.size() == CodigosEnvioLargoCompleto && !SesionActiva.UsaCodigoCorto) {
        ageCargo.setText(texto.left(CodigosEnvioLargoAgencia));
        ageOri.setText(texto.mid(CodigosEnvioLargoAgencia, CodigosEnvioLargoAgencia));
        albaran.setText(texto.mid(2 * CodigosEnvioLargoAgencia));
    } else {
        ageCargo.clear();
        ageOri.clear();
        albaran.clear();
        if (PuedeEnfocarse(ageCargo))
            ageCargo.setFocus();
        return;
    }
    if (PuedeEnfocarse(albaran))
        enfocaAlFinal(albaran);
}

void CopiaCodigoEnvio(QLineEdit& ageCargo, QLineEdit& ageOri, QLineEdit& albaran)
{
    QString texto;
    // A selection is copied as it is, leaving focus and cursor alone.
    if (albaran.hasSelectedText()) {
        texto = albaran.selectedText();
    } else {
        texto = ageCargo.text() + (ageOri.isVisible() ? ageOri.text() : QString()) + albaran.text();
        enfocaAlFinal(albaran);
    }
    QGuiApplication::clipboard()->setText(texto);
}

bool DescomponeCodigoBulto(const QString& codigo, TCodigoBulto& bulto)
{
    bulto = TCodigoBulto();
    // Example: PK00001234567890123456U has nine characters from index 6 (123456789), then 01 and
    // 23456. It becomes 000000712345678900123456, that is agency 000000, delivery note 7123456789,
    // parcel 001 and rest 23456. The four characters after PK are dropped.
    QString etiqueta = codigo;
    // The "PK" form: the delivery note and the parcel number lack their leading 7 and 0.
    if (etiqueta.size() == 23 && etiqueta.startsWith(u"PK"_s) && etiqueta.endsWith(u'U'))
        etiqueta = u"0000007"_s + codigo.mid(6, 9) + u'0' + codigo.mid(15, 2) + codigo.mid(17, 5);
    if (etiqueta.size() != CodigosEnvioLargoBulto)
        return false;
    bulto.AgeCargo = etiqueta.left(CodigosEnvioLargoAgencia);
    bulto.Albaran = etiqueta.mid(CodigosEnvioLargoAgencia, CodigosEnvioLargoAlbaran);
    bulto.Bulto = etiqueta.mid(16, 3);
    bulto.Resto = etiqueta.mid(19, 5);
    return true;
}
