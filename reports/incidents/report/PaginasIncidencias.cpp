#include "reports/incidents/report/PaginasIncidencias.h"

#include "platform/widgets/RadioGroup.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace informes {

namespace {

const DisposicionListaConTodos kDisposicion{.cajaAlLado = false, .cajaCentrada = false, .fuenteFija = true};

widgets::RadioGroup* mostrar(QWidget& padre, QBoxLayout& capa, const QString& nombre, const QString& titulo)
{
    auto* g = new widgets::RadioGroup(titulo, &padre);
    g->setObjectName(nombre);
    g->addItem(u"Todas"_s);
    g->addItem(u"Solo la última"_s);
    g->setColumns(2);
    g->setItemIndex(1);
    capa.addWidget(g);
    return g;
}

} // namespace

QList<QCheckBox*> GrupoCasillas(QWidget& padre, QBoxLayout& capa, const QString& titulo, const QList<std::pair<QString, QString>>& casillas,
                                const QStringList& marcadas)
{
    auto* grupo = new QGroupBox(titulo, &padre);
    auto* l = new QVBoxLayout(grupo);
    QList<QCheckBox*> out;
    for (const auto& [nombre, texto] : casillas) {
        auto* c = new QCheckBox(texto, grupo);
        c->setObjectName(nombre);
        c->setChecked(marcadas.contains(nombre));
        l->addWidget(c);
        out.append(c);
    }
    capa.addWidget(grupo);
    return out;
}

PaginaIncidenciasInc::PaginaIncidenciasInc(const QString& textoPropios, const QString& textoRecibidos, QWidget* padre)
    : PaginaListaConTodos<>({u"tsIncidencias"_s, u"&Incidencias"_s, u"chlbIncidencias"_s, u"chbIncidencias"_s, u"Todas"_s}, kDisposicion, padre)
{
    auto* izquierda = new QVBoxLayout;
    Fila().insertLayout(0, izquierda);
    rgInciMostrar = mostrar(*this, *izquierda, u"rgInciMostrar"_s, u" Incidencias a mostrar "_s);
    const QList<QCheckBox*> estado = GrupoCasillas(*this, *izquierda, u" Estado de las incidencias "_s,
                                                   {{u"chbResueltas"_s, u"Resueltas"_s}, {u"chbSinResolver"_s, u"Sin resolver"_s}},
                                                   {u"chbSinResolver"_s});
    chbResueltas = estado[0];
    chbSinResolver = estado[1];
    const QList<QCheckBox*> tipo = GrupoCasillas(*this, *izquierda, u" Tipo de incidencias "_s,
                                                 {{u"chbEnviosPropios"_s, textoPropios}, {u"chbEnviosRecibidos"_s, textoRecibidos}},
                                                 {u"chbEnviosPropios"_s, u"chbEnviosRecibidos"_s});
    chbPropios = tipo[0];
    chbRecibidos = tipo[1];
    izquierda->addStretch(1);
}

PaginaActuacionesInc::PaginaActuacionesInc(bool sinActuaciones, QWidget* padre)
    : PaginaListaConTodos<>({u"tsActuaciones"_s, u"&Actuaciones"_s, u"chlbActuaciones"_s, u"chbActuaciones"_s, u"Todas"_s}, kDisposicion, padre)
{
    auto* izquierda = new QVBoxLayout;
    Fila().insertLayout(0, izquierda);
    rgActuMostrar = mostrar(*this, *izquierda, u"rgActuMostrar"_s, u" Actuaciones a mostrar "_s);
    const QList<QCheckBox*> estado = GrupoCasillas(*this, *izquierda, u" Estado de las actuaciones "_s,
                                                   {{u"chbLeidas"_s, u"Leídas"_s},
                                                    {u"chbNoLeidas"_s, u"No leídas"_s},
                                                    {u"chbSolucionadas"_s, u"Solucionadas"_s},
                                                    {u"chbNoSolucionadas"_s, u"No solucionadas"_s}},
                                                   {u"chbNoLeidas"_s, u"chbNoSolucionadas"_s});
    chbLeidas = estado[0];
    chbNoLeidas = estado[1];
    chbSolucionadas = estado[2];
    chbNoSolucionadas = estado[3];
    QList<std::pair<QString, QString>> tipos{{u"chbActuPropias"_s, u"Actuaciones propias"_s}, {u"chbActuRecibidas"_s, u"Actuaciones recibidas"_s}};
    if (sinActuaciones)
        tipos += {{u"chbSinActuPropias"_s, u"Sin actuaciones propias"_s}, {u"chbSinActuRecibidas"_s, u"Sin actuaciones recibidas"_s}};
    const QList<QCheckBox*> tipo =
        GrupoCasillas(*this, *izquierda, u" Tipo de actuaciones "_s, tipos, {u"chbActuPropias"_s, u"chbActuRecibidas"_s});
    chbActuPropias = tipo[0];
    chbActuRecibidas = tipo[1];
    if (sinActuaciones) {
        chbSinActuPropias = tipo[2];
        chbSinActuRecibidas = tipo[3];
    }
    izquierda->addStretch(1);
}

PaginaCasillasInc::PaginaCasillasInc(const QString& nombre, const QString& caption, const QList<std::pair<QString, QString>>& casillas,
                                     QWidget* padre)
    : PaginaFormulario(nombre, caption, padre)
{
    auto* capa = new QVBoxLayout(this);
    for (const auto& [componente, texto] : casillas) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(componente);
        c->setChecked(true);
        capa->addWidget(c);
        m_casillas.append(c);
    }
    capa->addStretch(1);
}

QCheckBox* PaginaCasillasInc::Casilla(const QString& nombre) const
{
    for (QCheckBox* c : m_casillas)
        if (c->objectName() == nombre)
            return c;
    return nullptr;
}

bool PaginaCasillasInc::Marcada(const QString& nombre) const
{
    const QCheckBox* c = Casilla(nombre);
    return c && c->isChecked();
}

} // namespace informes
