/*
 * Searches for shipments or pickups and shows the answer. bBuscarClick checks the text's length,
 * gets an XML answer from the injected function or the remote service, and hands it to
 * MuestraResultados. That parses it, opens a single result directly through Abre, or fills the
 * memory table behind the grid when there are several, from which a double click later reaches the
 * same Abre. The column list drives the table's fields, the grid's columns and the filling, while
 * m_encogido records whether the panel is currently folded.
 */
#include "session/Buscador.h"

#include "data/AppComCanales.h"
#include "data/ManejaTeclado.h"
#include "data/TfClientDataModule.h"
#include "base/gorbvisual.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AbridorRecogidas.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "service/IConsultasService.h"
#include "session/TituloPanel.h"

#include <QtCore/QXmlStreamReader>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using dataset::Field;
using dataset::FieldType;
using namespace Qt::Literals::StringLiterals;

namespace {

// One column of the result list: campo names both the table field and the grid column's field, and
// is the key that origen translates into an element of the answer.
struct Columna {
    const char* campo;
    QString titulo;
};

const QList<Columna>& columnas()
{
    // The order here is the order of the grid's columns. A new entry gets its field, column and
    // filling without other changes, as long as origen maps it to the right element.
    static const QList<Columna> lista = {
        {"V_COD_AGE_CARGO", u"Agencia cargo"_s},     {"V_COD_AGE_DES", u"Agencia destino"_s},
        {"V_COD_AGE_ORI", u"Agencia origen"_s},      {"V_ALBARAN", u"Albarán"_s},
        {"V_COD_ENVIO", u"Cód. Envío"_s},            {"V_COD_REC", u"Cód. Recogida"_s},
        {"V_TRANSITO", u"Tránsito"_s},               {"V_COD_CLI", u"Cód. Cliente"_s},
        {"D_FECHA", u"Fecha"_s},                     {"V_DES_TIPO_EST", u"Estado"_s},
        {"D_FEC_HORA_ALTA_TIPO_EST", u"Fecha Últ. Estado"_s}, {"V_REF", u"Referencia"_s},
        {"V_REF_2", u"Referencia 2"_s},              {"V_REF_3", u"Referencia 3"_s},
        {"V_DES_TIPO_SERV", u"Tipo de servicio"_s},  {"V_NOM_ORI", u"Remitente"_s},
        {"V_NOM_DES", u"Destinatario"_s},
    };
    return lista;
}

// The element of a result that fills each column, by mode; none leaves the column empty.
QString origen(const QString& columna, bool envios)
{
    // In both modes the state's date arrives under a shorter element name than the column's.
    if (columna == u"D_FEC_HORA_ALTA_TIPO_EST"_s)
        return u"D_FEC_HORA_ALTA"_s;
    // The date column is shared: a shipment fills it from D_FECHA, a pickup from D_FEC_REC.
    if (columna == u"D_FECHA"_s)
        return envios ? columna : u"D_FEC_REC"_s;
    if (columna == u"V_ALBARAN"_s || columna == u"V_COD_ENVIO"_s)
        return envios ? columna : QString();
    if (columna == u"V_COD_REC"_s)
        return envios ? QString() : columna;
    return columna;
}

// The child elements of each child of the root; none when the root is neither name.
std::optional<QList<QHash<QString, QString>>> leeResultados(const QString& respuesta)
{
    QXmlStreamReader xml(respuesta);
    // Text that isn't XML fails here too, so it is reported in the same way as an unknown root.
    if (!xml.readNextStartElement() || (xml.name() != u"ENVIOS"_s && xml.name() != u"RECOGIDAS"_s))
        return std::nullopt;
    QList<QHash<QString, QString>> resultados;
    // readNextStartElement returns false at the end of the current element, so the outer loop
    // walks the results and the inner one the fields of one result.
    while (xml.readNextStartElement()) {
        QHash<QString, QString> valores;
        // A repeated element name keeps its last value, and text inside nested elements is joined
        // into the field's value.
        while (xml.readNextStartElement())
            valores.insert(xml.name().toString(), xml.readElementText(QXmlStreamReader::IncludeChildElements));
        resultados.append(valores);
    }
    return resultados;
}

} // namespace

Buscador::Buscador(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"pnBuscador"_s);
    icbModo = new QComboBox(this);
    icbModo->setObjectName(u"icbModo"_s);
    // The item data, not the captions, is what the search uses: "E" or "R" goes to the server and
    // is compared again when results are shown. The kinds below work likewise, with "0", "1" and
    // "2" selecting the length rule in LongitudValida.
    icbModo->addItem(u"Envío"_s, u"E"_s);
    icbModo->addItem(u"Recogida"_s, u"R"_s);
    icbTipo = new QComboBox(this);
    icbTipo->setObjectName(u"icbTipo"_s);
    icbTipo->addItem(u"Código"_s, u"0"_s);
    icbTipo->addItem(u"Referencia"_s, u"1"_s);
    icbTipo->addItem(u"Teléfono"_s, u"2"_s);
    edBuscar = new QLineEdit(this);
    edBuscar->setObjectName(u"edBuscar"_s);
    // Enter searches: the edit owns it, before the keyboard's move to the next field.
    edBuscar->setProperty(ManejaTeclado::OwnKeyHandlerProperty, true);
    edBuscar->installEventFilter(this);
    bBuscar = new QPushButton(u"&Buscar"_s, this);
    bBuscar->setObjectName(u"bBuscar"_s);
    lbBuscador = new QLabel(this);
    lbBuscador->setObjectName(u"lbBuscador"_s);
    lbBuscador->setStyleSheet(u"color: maroon"_s);
    lbBuscador->setVisible(false);

    QList<Field> campos;
    // Every field is text, dates included, because the values are stored just as they were read
    // from the XML.
    for (const Columna& c : columnas())
        campos.append(Field(QString::fromLatin1(c.campo), FieldType::String, 100));
    tbResultado.setObjectName(u"tbResultado"_s);
    tbResultado.setFields(campos);
    tbResultado.setLogChanges(false);
    tbResultado.open();

    grdResultadoMulti = new widgets::Grid(this);
    grdResultadoMulti->setObjectName(u"grdResultadoMulti"_s);
    grdResultadoMultiTV = new widgets::GridTableView(grdResultadoMulti);
    grdResultadoMultiTV->setObjectName(u"grdResultadoMultiTV"_s);
    grdResultadoMultiTV->setTable(&tbResultado);
    for (const Columna& c : columnas()) {
        const QString campo = QString::fromLatin1(c.campo);
        grdResultadoMultiTV->addColumn(u"grdResultadoMultiTV"_s + campo, campo, c.titulo);
    }
    // Matches shipment mode, the first entry of icbModo; MuestraResultados switches the code
    // columns when it lists results.
    grdResultadoMultiTV->columnByField(u"V_COD_REC"_s)->setVisible(false);
    ConfiguraRejilla(*grdResultadoMultiTV, true, false, false, false);
    grdResultadoMultiTV->setGroupByBoxVisible(false);
    grdResultadoMultiTV->setCellDoubleClickHandler([this] { TfFormBase::EjecutaComando([this] { grdResultadoMultiCellDblClick(); }); });
    grdResultadoMulti->addLevel(grdResultadoMultiTV, u"grdResultadoMultiLevel1"_s);
    grdResultadoMulti->setFixedHeight(AltoResultados);

    auto* layout = new QGridLayout(this);
    layout->addWidget(CreaTituloPanel(this, u"pbBuscador"_s, u"Buscador"_s, 9), 0, 0, 1, 2);
    layout->addWidget(icbModo, 1, 0);
    layout->addWidget(icbTipo, 1, 1);
    layout->addWidget(edBuscar, 2, 0);
    layout->addWidget(bBuscar, 2, 1);
    layout->addWidget(lbBuscador, 3, 0, 1, 2);
    layout->addWidget(grdResultadoMulti, 4, 0, 1, 2);
    // The height is measured while the grid still counts in the layout. Folding it afterwards
    // takes off AltoResultados, so a hint of 230 leaves a panel of 130; hiding the grid before
    // measuring would subtract its height twice.
    setFixedHeight(sizeHint().height());
    connect(bBuscar, &QPushButton::clicked, this, [this] { TfFormBase::EjecutaComando([this] { bBuscarClick(); }); });
    MuestraRejilla(false);
}

// Looks at the length alone, not at the characters. A code needs one of four exact lengths, so 16
// passes and 17 doesn't, while a reference or telephone has only a minimum. An unknown or empty
// kind is refused.
bool Buscador::LongitudValida(const QString& tipo, const QString& texto)
{
    const qsizetype n = texto.size();
    if (tipo == u"0"_s)
        return n == 10 || n == 16 || n == 23 || n == 24;
    if (tipo == u"1"_s)
        return n >= 5;
    if (tipo == u"2"_s)
        return n >= 9;
    return false;
}

void Buscador::bBuscarClick()
{
    lbBuscador->clear();
    lbBuscador->setVisible(false);
    const QString texto = edBuscar->text().trimmed();
    const QString modo = icbModo->currentData().toString();
    const QString tipo = icbTipo->currentData().toString();
    // An empty search only removes the old message; results already listed stay as they are.
    if (texto.isEmpty())
        return;
    const bool valida = LongitudValida(tipo, texto);
    QString respuesta;
    if (valida) {
        // A function given through setBusqueda takes the place of the remote call, so the panel
        // can work without the data module.
        if (m_busqueda) {
            respuesta = m_busqueda(modo, tipo, texto);
        } else {
            fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
            fClientDataModule->ServicioConsultas()->BuscaEnvRec(modo, tipo, texto, respuesta);
        }
    }
    // Also called when the length was refused: the answer is then empty, which counts as zero
    // results and folds the grid.
    const int resultados = MuestraResultados(modo, respuesta);
    lbBuscador->setVisible(true);
    if (icbModo->currentIndex() < 0)
        return;
    // The length is tested first because a refused text also yields zero results and would
    // otherwise be reported as not found.
    if (!valida)
        lbBuscador->setText(u"Longitud del código inválido"_s);
    else if (resultados == 0)
        lbBuscador->setText(modo == u"E"_s ? u"Envío no encontrado"_s : u"Recogida no encontrada"_s);
}

void Buscador::MuestraRejilla(bool visible)
{
    // m_encogido is both the folded flag and the amount to give back, so repeated calls with the
    // same value leave the height alone: 230 becomes 130 once, and 230 again on showing.
    if (!visible && m_encogido == 0) {
        setFixedHeight(height() - AltoResultados);
        m_encogido = AltoResultados;
    } else if (visible && m_encogido > 0) {
        setFixedHeight(height() + m_encogido);
        m_encogido = 0;
    }
    grdResultadoMulti->setVisible(visible);
}

int Buscador::MuestraResultados(const QString& modo, const QString& respuesta)
{
    // An empty answer is a valid answer without results and goes on to reopen the table and fold
    // the grid. One that leeResultados refuses returns at once and leaves the current list
    // untouched.
    const std::optional<QList<QHash<QString, QString>>> leidos =
        respuesta.isEmpty() ? std::optional<QList<QHash<QString, QString>>>(QList<QHash<QString, QString>>{}) : leeResultados(respuesta);
    if (!leidos)
        return 0;
    const QList<QHash<QString, QString>>& resultados = *leidos;
    tbResultado.close();
    tbResultado.open();
    MuestraRejilla(resultados.size() >= 2);
    const bool envios = modo == u"E"_s;
    if (resultados.size() == 1) {
        const QHash<QString, QString>& r = resultados.constFirst();
        // In shipment mode the pickup code is passed empty even if the result carries one, because
        // Abre chooses the window by that argument.
        Abre(envios ? QString() : r.value(u"V_COD_REC"_s), r.value(u"V_COD_AGE_CARGO"_s), r.value(u"V_COD_AGE_ORI"_s), r.value(u"V_ALBARAN"_s));
    } else if (resultados.size() >= 2) {
        for (const QHash<QString, QString>& r : resultados) {
            tbResultado.append();
            for (const Columna& c : columnas()) {
                // An empty source leaves the field unset. Shipment rows therefore have no
                // V_COD_REC, which is how a later double click tells them from pickups without
                // knowing the mode.
                const QString desde = origen(QString::fromLatin1(c.campo), envios);
                if (!desde.isEmpty())
                    tbResultado.setValue(QString::fromLatin1(c.campo), r.value(desde));
            }
            tbResultado.post();
        }
        tbResultado.first();
        grdResultadoMultiTV->columnByField(u"V_ALBARAN"_s)->setVisible(envios);
        grdResultadoMultiTV->columnByField(u"V_COD_ENVIO"_s)->setVisible(envios);
        grdResultadoMultiTV->columnByField(u"V_COD_REC"_s)->setVisible(!envios);
    }
    return int(resultados.size());
}

void Buscador::grdResultadoMultiCellDblClick()
{
    if (tbResultado.isEmpty())
        return;
    Abre(tbResultado.value(u"V_COD_REC"_s).toString(), tbResultado.value(u"V_COD_AGE_CARGO"_s).toString(),
         tbResultado.value(u"V_COD_AGE_ORI"_s).toString(), tbResultado.value(u"V_ALBARAN"_s).toString());
}

// A pickup code, when present, decides for the pickup window and the other three values are
// ignored; without it they identify the shipment.
void Buscador::Abre(const QString& codRecogida, const QString& ageCargo, const QString& ageOri, const QString& albaran)
{
    if (!codRecogida.isEmpty())
        AbreRecogidas(codRecogida, 0, u"tsRecogida"_s, 0);
    else
        AbreEnvio(ageCargo, ageOri, albaran, TModoApertura::moaEnvio, u"tsEnvio"_s);
}

bool Buscador::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edBuscar && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main and the keypad Enter go through the button's click, so they follow the
        // same path as the mouse. Returning true consumes the key before the edit or the dialog
        // sees it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bBuscar->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
