/*
 * Ties the tab's editors to table fields through two data sources and pairs main controls with
 * their twins for several destinations. Shipment editors are bound as soon as they are given,
 * while destination editors wait in m_disenoDestinos until EnlazaTablas binds them. Twins and
 * destination editors must therefore be registered before that call, and MuestraGemelos then swaps
 * the two sides of the pairs.
 */
#include "shipments/form/EnlacesEnvio.h"

#include "framework/forms/CampoCodigo.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The extra destination's editors bound last, each to the field of its design.
const QStringList enlacesEnvioDestinos{
    u"bebdNomDesDestinos"_s,     u"cdbeTlfDesDestinos"_s,     u"bebdCPDesDestinos"_s,      u"bebdPobDesDestinos"_s,
    u"bebdDirDesDestinos"_s,     u"cdbeTipoViaDesDestinos"_s, u"cdbeNumDesDestinos"_s,     u"cdbePisoDesDestinos"_s,
    u"bebdCodAgeDesDestinos"_s,  u"bebdCodPaisDestinos"_s,    u"mdbObsDestinos"_s,         u"bebdCodTipoServDestinos"_s,
    u"cdbeRefDestinos"_s,        u"cdbePaqDestinos"_s,        u"cedbPesoOriDestinos"_s,    u"cedbReembolsoDestinos"_s,
    u"chbdbAcuseDestinos"_s,     u"chbdbRetornoDestinos"_s,   u"chbdbSabadoDestinos"_s,    u"cdbeCampo1Destinos"_s,
    u"cdbeCampo2Destinos"_s,     u"cdbeCampo3Destinos"_s,     u"mdbCampo4Destinos"_s,      u"bebdCodSalRutaDestinos"_s,
    u"icbdbFranjaHorariaDestinos"_s};

} // namespace

// Both sources have the owner as Qt parent, which deletes them; this object must not be used after
// the owner is gone.
EnlacesEnvio::EnlacesEnvio(QObject& dueno)
    : m_envios(new widgets::DataSource(&dueno)), m_destinos(new widgets::DataSource(&dueno))
{
    m_envios->setObjectName(QString::fromUtf16(FuenteEnvios));
    m_destinos->setObjectName(QString::fromUtf16(FuenteDestinos));
}

void EnlacesEnvio::Enlaza(widgets::Editor* editor, const QString& campo)
{
    m_envios->bind(editor, campo);
    // Editor is not itself a QWidget here, hence the cast across; an editor that is no widget
    // would put a null in the list.
    m_editores.append(dynamic_cast<QWidget*>(editor));
}

void EnlacesEnvio::EnlazaDestino(widgets::Editor* editor, const QString& campo)
{
    m_disenoDestinos.append({editor, campo});
}

QWidget* EnlacesEnvio::Gemelo(QWidget* principal, QWidget* doble, widgets::Editor* editor, const QString& campo)
{
    // The main control must be named by now: "bebdNomDes" gives "bebdNomDesDestinos", the form of
    // name EnlazaTablas compares with its list.
    doble->setObjectName(principal->objectName() + u"Destinos"_s);
    if (editor)
        m_disenoDestinos.append({editor, campo});
    doble->hide();
    m_gemelos.append(std::pair{principal, doble});
    auto* rejilla = qobject_cast<QGridLayout*>(principal->parentWidget()->layout());
    // Without a grid layout, or with the control outside it, the index is -1 and the twin is not
    // placed. Otherwise it takes the same cell and spans: a control at row 2, column 1 over three
    // columns gets its twin exactly there. Sharing works because one of the two is hidden.
    if (const int i = rejilla ? rejilla->indexOf(principal) : -1; i >= 0) {
        int fila = 0, col = 0, filas = 0, cols = 0;
        rejilla->getItemPosition(i, &fila, &col, &filas, &cols);
        rejilla->addWidget(doble, fila, col, filas, cols);
    }
    return doble;
}

CampoCodigo* EnlacesEnvio::GemeloCampo(CampoCodigo* campo, const QString& nombreCampo)
{
    CampoCodigo* g = campo->Gemelo();
    Gemelo(campo->codigo(), g->codigo(), g->codigo(), nombreCampo);
    // The description is paired so that it swaps along with the code, but without an editor it is
    // not bound to a field.
    Gemelo(campo->descripcion(), g->descripcion(), nullptr, {});
    return g;
}

void EnlacesEnvio::SinGemelo(QWidget* principal)
{
    // Hides the twin while removing its pair, so MuestraGemelos no longer touches either control.
    // A queued editor stays in m_disenoDestinos and is still bound.
    m_gemelos.removeIf([principal](const std::pair<QWidget*, QWidget*>& g) {
        if (g.first != principal)
            return false;
        g.second->setVisible(false);
        return true;
    });
}

void EnlacesEnvio::EnlazaTablas(dataset::MemTable& envios, dataset::MemTable& destinos)
{
    m_envios->setTable(&envios);
    m_destinos->setTable(&destinos);
    // Two passes over the same queue: first the editors whose names are not in
    // enlacesEnvioDestinos, then those that are, each group in the order it was registered.
    for (const bool ultimos : {false, true})
        for (const auto& [editor, campo] : std::as_const(m_disenoDestinos))
            if (enlacesEnvioDestinos.contains(dynamic_cast<QObject*>(editor)->objectName()) == ultimos)
                m_destinos->bind(editor, campo);
}

void EnlacesEnvio::MuestraGemelos(bool destinos) const
{
    for (const auto& g : m_gemelos)
        g.first->setVisible(!destinos);
    // A separate loop, so that on switching to the twins all the main controls are hidden before
    // the first twin appears.
    for (const auto& g : m_gemelos)
        g.second->setVisible(destinos);
}
