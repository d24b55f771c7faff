/*
 * Lets the user work through the parcel numbers of one shipment that still lack a reading. Enter
 * in meEnvio and a double click on the grid both lead to registra, and a recorded reading goes on
 * to trasLectura, which drops the row, counts it and closes the window after the last one. A label
 * of another shipment is not recorded but split into the public result fields before closing. The
 * free functions at the end work out the list of missing numbers that such a window shows.
 */
#include "shipments/routines/TfEnvTrazBulSinLec.h"

#include "base/appStrs.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/FormStatusBar.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/routines/CodigosEnvio.h"
#include "shipments/routines/ProcedimientosEnvio.h"
#include "shipments/routines/RutasEnvio.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

TfEnvTrazBulSinLec::TfEnvTrazBulSinLec(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnvTrazBulSinLec"_s);
    setWindowTitle(u"Lectura de bultos restantes"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* fila = new QHBoxLayout;
    auto* lbEnvio = new QLabel(u"Envío"_s, contenido);
    lbEnvio->setObjectName(u"lbEnvio"_s);
    fila->addWidget(lbEnvio);
    QFont grande = font();
    grande.setPointSize(grande.pointSize() * 2);
    grande.setBold(true);
    // These boxes are also the working copy of the shipment: meEnvioEnter compares labels with
    // their text and the double click builds its label from it. QLineEdit cuts a text to its
    // maximum length, so a longer code would no longer match.
    for (auto [campo, nombre, largo] : {std::tuple{&meEnvAgeCargo, u"meEnvAgeCargo"_s, 6}, std::tuple{&meEnvAlbaran, u"meEnvAlbaran"_s, 10},
                                        std::tuple{&meEnvCPDes, u"meEnvCPDes"_s, 5}}) {
        *campo = new QLineEdit(contenido);
        (*campo)->setObjectName(nombre);
        (*campo)->setReadOnly(true);
        (*campo)->setMaxLength(largo);
        (*campo)->setFont(grande);
        (*campo)->setFocusPolicy(Qt::NoFocus);
        fila->addWidget(*campo);
    }
    columna->addLayout(fila);

    grdBulSinLec = new QTableWidget(0, 1, contenido);
    grdBulSinLec->setObjectName(u"grdBulSinLec"_s);
    grdBulSinLec->setHorizontalHeaderLabels({u"Bultos"_s});
    grdBulSinLec->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBulSinLec->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBulSinLec->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBulSinLec->horizontalHeader()->setStretchLastSection(true);
    grdBulSinLec->verticalHeader()->hide();
    columna->addWidget(grdBulSinLec, 1);

    auto* pie = new QHBoxLayout;
    auto* lbServicio = new QLabel(u"Servicio"_s, contenido);
    lbServicio->setObjectName(u"lbServicio"_s);
    meEnvio = new widgets::TextEdit(contenido);
    meEnvio->setObjectName(u"meEnvio"_s);
    pie->addWidget(lbServicio);
    pie->addWidget(meEnvio, 1);
    columna->addLayout(pie);
    setContenido(contenido);
    sbBase()->hide();

    // Enter and the arrows; the reading sounds, clears and refocuses by itself.
    auto* campo = new CampoLectura(*this, *meEnvio, u"[0-9,a-z,A-Z]{0, 28}"_s);
    campo->setSonidos(false);
    campo->setLimpia({});
    campo->setLectura([this]() -> std::optional<int> {
        meEnvioEnter();
        return std::nullopt;
    });
    connect(grdBulSinLec, &QTableWidget::cellDoubleClicked, this,
            [this](int f, int) { EjecutaComando([this, f] { grdBulSinLecDblClick(f); }); });
}

void TfEnvTrazBulSinLec::setEnvio(const QString& ageCargo, const QString& albaran, const QString& cpDes)
{
    meEnvAgeCargo->setText(ageCargo);
    meEnvAlbaran->setText(albaran);
    meEnvCPDes->setText(cpDes);
}

// Replaces the previous rows. The numbers must be written as in a label ("007", not "7"), because
// meEnvioEnter looks them up by exact text.
void TfEnvTrazBulSinLec::setBultos(const QStringList& bultos)
{
    grdBulSinLec->setRowCount(0);
    for (const QString& b : bultos) {
        const int f = grdBulSinLec->rowCount();
        grdBulSinLec->insertRow(f);
        grdBulSinLec->setItem(f, 0, new QTableWidgetItem(b));
    }
}

QStringList TfEnvTrazBulSinLec::Bultos() const
{
    QStringList bultos;
    for (int f = 0; f < grdBulSinLec->rowCount(); ++f)
        bultos << grdBulSinLec->item(f, 0)->text();
    return bultos;
}

void TfEnvTrazBulSinLec::FormShow()
{
    TfFormBase::FormShow();
    // Also governs the grid: the double click tests this same enabled state, so without the "LE"
    // right neither way records a reading.
    meEnvio->setEnabled(TienePerfil() && DerechoPerfil() == u"LE");
    // Cleared at each showing, so that a label from an earlier one is not taken for a new result.
    // Lecturas is left alone because the caller may have preset it.
    for (QString* resultado : {&AgeCargo, &AgeOri, &Albaran, &Bulto, &CPDes, &Envio})
        resultado->clear();
    meEnvio->setFocus(Qt::OtherFocusReason);
}

void TfEnvTrazBulSinLec::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    setAyudaTeclado(grdBulSinLec, rsTeclasLeerBulto.text() + u", "_s + rsTeclaEscCerrar.text());
    setAyudaTeclado(meEnvio, rsTeclasCerrarNavega.text());
}

// RegistraLecturaBulto returns 0 for a recorded reading; other results count as failure and leave
// the list and the count untouched.
bool TfEnvTrazBulSinLec::registra(const QString& etiqueta)
{
    TLecturaBulto lectura;
    return RegistraLecturaBulto(etiqueta, PuntoLect, NomMenu(), CaptionMenu(), Validar, MostrarMensaje, lectura, ReproducirSonido, true,
                                true)
           == 0;
}

// A negative row means that the parcel was not in the list: nothing is removed, yet the reading
// still counts.
void TfEnvTrazBulSinLec::trasLectura(int fila)
{
    if (fila >= 0)
        grdBulSinLec->removeRow(fila);
    meEnvio->clear();
    ++Lecturas;
    if (grdBulSinLec->rowCount() == 0)
        close();
    else
        meEnvio->setFocus(Qt::OtherFocusReason);
}

// Ends in one of three ways: a label of this shipment is recorded and the window stays open while
// numbers remain; a valid label of another shipment fills the results and closes; a text that
// cannot be split closes with the results empty.
void TfEnvTrazBulSinLec::meEnvioEnter()
{
    if (!meEnvio->isVisible() || !meEnvio->isEnabled())
        return;
    const QString texto = meEnvio->text();
    TCodigoBulto codigo;
    const bool valido = DescomponeCodigoBulto(texto, codigo);
    // Looked up for every valid label, though the value is used only when the label belongs to
    // another shipment.
    const QString ageOri = valido ? ObtieneAgenciaOrigenEnvio(codigo.AgeCargo, codigo.Albaran) : QString();
    if (valido && codigo.AgeCargo == meEnvAgeCargo->text() && codigo.Albaran == meEnvAlbaran->text()
        && codigo.Resto == meEnvCPDes->text()) {
        // The label is put together again from its parts, in the same order as in the double
        // click. On failure the text and the row stay, so the reading can be repeated.
        if (!registra(codigo.AgeCargo + codigo.Albaran + codigo.Bulto + codigo.Resto))
            return;
        // A parcel of this shipment that is already gone from the grid can still be recorded; its
        // row is then passed as -1.
        const QList<QTableWidgetItem*> listados = grdBulSinLec->findItems(codigo.Bulto, Qt::MatchExactly);
        trasLectura(listados.isEmpty() ? -1 : listados.front()->row());
        return;
    }
    if (valido) {
        AgeCargo = codigo.AgeCargo;
        AgeOri = ageOri;
        Albaran = codigo.Albaran;
        Bulto = codigo.Bulto;
        CPDes = codigo.Resto;
        Envio = texto;
    }
    close();
}

void TfEnvTrazBulSinLec::grdBulSinLecDblClick(int fila)
{
    if (!meEnvio->isVisible() || !meEnvio->isEnabled() || fila < 0 || fila >= grdBulSinLec->rowCount())
        return;
    // Agency, Albarán, parcel number and CPDes in label order: "000123", "0000004567", "002" and
    // "12345" give the 24 characters "000123000000456700212345".
    const QString etiqueta = meEnvAgeCargo->text() + meEnvAlbaran->text() + grdBulSinLec->item(fila, 0)->text() + meEnvCPDes->text();
    // Written before recording, so a refused label remains in the box; trasLectura clears it after
    // success.
    meEnvio->setText(etiqueta);
    if (registra(etiqueta))
        trasLectura(fila);
}

// Walks the sorted numbers and the count side by side, moving i only on a match. With "003" and
// "001" read out of 4, 1 and 3 match, 2 meets "003" and 4 finds the list used up, so "002" and
// "004" are returned. The walk relies on distinct three-digit numbers from "001" up; a bultos of 0
// or less gives an empty list.
QStringList BultosSinLeer(const QStringList& leidos, int bultos)
{
    QStringList ordenados = leidos;
    std::sort(ordenados.begin(), ordenados.end());
    QStringList faltan;
    qsizetype i = 0;
    for (int n = 1; n <= bultos; ++n) {
        const QString numero = QString::number(n).rightJustified(3, u'0');
        if (i >= ordenados.size() || ordenados.at(i) != numero)
            faltan << numero;
        else
            ++i;
    }
    return faltan;
}

QStringList BultosPendientes(const QString& ageCargo, const QString& ageOri, const QString& albaran, const QString& cpDes,
                             const QString& punto, int bultos)
{
    dataset::MemTable& leidos = fcdmConsultas->tbConsEnvTrazBulSinLec;
    // The table is shared and may still be open from an earlier query; it is closed so that open
    // runs with the new parameters.
    leidos.close();
    leidos.setParam(u"V_COD_AGE_CARGO"_s, ageCargo);
    leidos.setParam(u"V_COD_AGE_ORI"_s, ageOri);
    leidos.setParam(u"V_ALBARAN"_s, albaran);
    leidos.setParam(u"V_CP_DES"_s, cpDes);
    leidos.setParam(u"V_COD_PUN_LEC"_s, punto);
    leidos.open();
    QStringList numeros;
    for (leidos.first(); !leidos.eof(); leidos.next())
        numeros << leidos.value(u"V_BUL"_s).toString();
    // V_BUL is compared as text, so it has to come padded to three digits.
    return BultosSinLeer(numeros, bultos);
}
