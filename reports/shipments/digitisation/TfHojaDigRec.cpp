/*
 * Asks for a number of sheets, draws one document number per sheet from the server and previews
 * the numbered sheets. The print button leads to bImprimirClick, which reads the text through
 * HojasPedidas, requires a label printer to be configured and then calls imprimeHojas. That method
 * fills the shared table tbHojaDigRec and the list m_numeros in step, one entry per number. The
 * table stays open between runs, is emptied at the start of the next one and is closed when the
 * dialog ends.
 */
#include "reports/shipments/digitisation/TfHojaDigRec.h"

#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/EtiquetasCliente.h"
#include "framework/forms/appEtiquetas.h"
#include "framework/forms/appReports.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/reporting/Report.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kProcedimientoDocDig = u"PA_PROX_CONTADOR_DOC_DIG"_s;

} // namespace

TfHojaDigRec::TfHojaDigRec(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fHojaDigRec"_s);
    setWindowTitle(u"Hoja de digitalización de recogidas"_s);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    auto* contenido = new QWidget(this);
    auto* rejilla = new QGridLayout(contenido);
    meNumImpr = new QLineEdit(contenido);
    meNumImpr->setObjectName(u"meNumImpr"_s);
    meNumImpr->setAlignment(Qt::AlignRight);
    // The pattern also accepts an empty field and any count of digits, so the limit is left to
    // HojasPedidas.
    meNumImpr->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), meNumImpr));
    auto* etiqueta = new QLabel(u"Nº de hojas a imprimir"_s, contenido);
    etiqueta->setBuddy(meNumImpr);
    rejilla->addWidget(etiqueta, 0, 0);
    rejilla->addWidget(meNumImpr, 0, 1);
    auto* botones = new QHBoxLayout();
    botones->addStretch(1);
    bImprimir = new QPushButton(u"&Imprimir"_s, contenido);
    bImprimir->setObjectName(u"bImprimir"_s);
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bImprimir);
    botones->addWidget(bCerrar);
    rejilla->addLayout(botones, 1, 0, 1, 2);
    rejilla->setColumnStretch(1, 1);
    rejilla->setRowStretch(2, 1);
    meNumImpr->setMaximumWidth(120);
    setContenido(contenido);
    resize(420, 150);

    connect(bImprimir, &QPushButton::clicked, this, [this] {
        if (bImprimir->isVisible() && bImprimir->isEnabled())
            EjecutaComando([this] { bImprimirClick(); });
    });
    connect(bCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<int> TfHojaDigRec::HojasPedidas(const QString& texto)
{
    const QString digitos = texto.trimmed();
    for (QChar c : digitos)
        if (!c.isDigit())
            return 0;
    // Leading zeros go before the length is measured: "007" gives 7, "0100" gives 100, and "000"
    // leaves nothing and gives 0.
    int i = 0;
    while (i < digitos.size() && digitos.at(i) == u'0')
        ++i;
    const QString valor = digitos.mid(i);
    if (valor.isEmpty())
        return 0;
    // The length is tested first so that a very long text never reaches toInt, which returns 0 on
    // overflow and would pass as within the limit. "1000" is refused by its length, "101" by its
    // value.
    if (valor.size() > 3 || valor.toInt() > MaxHojas)
        return std::nullopt;
    return valor.toInt();
}

void TfHojaDigRec::FormShow()
{
    TfFormBase::FormShow();
    // Each showing starts again from one sheet, selected so that typing replaces it.
    meNumImpr->setText(u"1"_s);
    meNumImpr->selectAll();
    meNumImpr->setFocus();
}

void TfHojaDigRec::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(meNumImpr, u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
    setAyudaTeclado(bImprimir, u"[Intro] Imprimir, [Esc] Cerrar"_s);
    setAyudaTeclado(bCerrar, u"[Intro, Esc] Cerrar"_s);
}

void TfHojaDigRec::bImprimirClick()
{
    // Disabling the button stops only its clicks; the flag also stops a direct call of this public
    // method during a run.
    if (m_imprimiendo)
        return;
    const std::optional<int> hojas = HojasPedidas(meNumImpr->text());
    if (!hojas) {
        MuestraMensaje(rsgInformacion, u"El número de hojas a imprimir debe estar entre 1 y %1"_s.arg(MaxHojas), MB_ICONINFORMATION,
                       MB_OK);
        meNumImpr->setFocus();
        return;
    }
    // An empty text, a zero or a text with other characters ends here silently; only a number
    // above MaxHojas gets the message.
    if (*hojas <= 0)
        return;
    m_imprimiendo = true;
    bImprimir->setEnabled(false);
    bool repite = false;
    {
        // The guard releases the flag and the button on every way out of this block: the return
        // after reject, an exception from imprimeHojas or the normal end.
        const auto libera = qScopeGuard([this] {
            m_imprimiendo = false;
            bImprimir->setEnabled(true);
        });
        if (FaltaImpresoraEtiquetas()) {
            if (!AbreConfiguracionLocal(NomMenu(), CaptionMenu())) {
                reject();
                return;
            }
            // The retry is only noted here and made after the block. Called from inside, it would
            // find m_imprimiendo still set and return at once.
            repite = true;
        } else {
            imprimeHojas(*hojas);
        }
    }
    // The new call starts from the beginning, reading the field and testing the printer again, so
    // the configuration is offered until a printer is set or AbreConfiguracionLocal returns false.
    if (repite)
        bImprimirClick();
}

void TfHojaDigRec::imprimeHojas(int hojas)
{
    dataset::MemTable& tabla = fcdmConsultas->tbHojaDigRec;
    if (!tabla.isActive())
        tabla.open();
    // The rows and m_numeros are cleared together, since the list decides whether there is
    // anything to preview and gives the counts in the message below.
    VaciaTablaSinRegistrar(tabla, {});
    m_numeros.clear();
    // A failure is kept here instead of leaving the method at once, so that the preview after the
    // loop still takes place.
    std::exception_ptr fallo;
    bool incierta = false;
    try {
        // Each draw takes a number for good: a call whose answer was lost is not sent again, or
        // the number it took would be skipped unseen.
        const TfClientDataModule::SinReenvio unaVez(*fClientDataModule);
        for (int i = 0; i < hojas; ++i) {
            remoting::DataParameterArray entrada;
            AnadeParametro(entrada, u"vCodAge"_s, SesionActiva.CodAgencia);
            const remoting::DataParameterArray salida = EjecutaProcedimiento(kProcedimientoDocDig, std::move(entrada));
            const QString numero = ValorParametro(salida, u"vDocDig").toString();
            tabla.append();
            tabla.setValue(u"V_DOC_DIG"_s, numero);
            tabla.post();
            // Added only after the post, so a number in the list has its row in the table.
            m_numeros.append(numero);
        }
    } catch (const std::exception& e) {
        // The numbers drawn so far are the server's for good: their sheets are shown all the same.
        incierta = TfClientDataModule::PeticionPudoLlegar(e);
        // When the request may have reached the server, the message below takes the place of the
        // exception; any other failure is thrown again at the end.
        if (!incierta)
            fallo = std::current_exception();
    } catch (...) {
        fallo = std::current_exception();
    }
    if (!m_numeros.isEmpty()) {
        CargaInforme(u"HojaDigRec"_s, 0, false);
        MotorInformes().setPrinterName(ExisteImpresoraEtiquetas() ? SesionActiva.ImpresoraEtiquetas : QString());
        PrevisualizaInforme();
    }
    // If the third call of five is lost, m_numeros holds 2, so the message speaks of sheet 3 and
    // of 2 sheets shown.
    if (incierta)
        MuestraMensaje(rsgInformacion,
                       u"Se ha perdido la conexión con el servidor al pedir el número de la hoja %1: puede haberse tomado un "
                       u"número que no se imprime.\nSe muestran las hojas ya numeradas (%2)."_s
                           .arg(m_numeros.size() + 1)
                           .arg(m_numeros.size()),
                       MB_ICONINFORMATION, MB_OK);
    if (fallo)
        std::rethrow_exception(fallo);
}

void TfHojaDigRec::done(int result)
{
    // QDialog's accept and reject both end in done, so the table is closed whichever button ends
    // the dialog.
    if (fcdmConsultas && fcdmConsultas->tbHojaDigRec.isActive())
        fcdmConsultas->tbHojaDigRec.close();
    TfFormBase::done(result);
}
