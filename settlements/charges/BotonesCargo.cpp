/*
 * Creates the three buttons from a table of member, caption and object name, the last being what
 * AplicaAyudasTecladoCargos looks up, and lets Coloca move them between fixed slots as the
 * window's state changes.
 */
#include "settlements/charges/BotonesCargo.h"

#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

BotonesCargo::BotonesCargo(QWidget* padre) : QWidget(padre)
{
    setObjectName(u"pnBotones"_s);
    // 2 * 80 + 75 = 235 pixels wide, just enough for slots at 0, 80 and 160, so Coloca can move
    // buttons without resizing the panel.
    setFixedSize(2 * Paso + Ancho, Alto);
    const std::pair<QPushButton**, std::pair<QString, QString>> botones[]{{&m_acepta, {u"Aceptar"_s, u"bAcepta"_s}},
                                                                         {&m_cancela, {u"Cancelar"_s, u"bCancela"_s}},
                                                                         {&m_cierra, {u"Cerrar"_s, u"bCerrar"_s}}};
    for (const auto& [boton, textos] : botones) {
        *boton = new QPushButton(textos.first, this);
        (*boton)->setObjectName(textos.second);
        (*boton)->resize(Ancho, Alto);
    }
    Coloca(false, true);
}

void BotonesCargo::Coloca(bool modal, bool navegando)
{
    const int cerrar = 2 * Paso;
    const bool conCerrar = !modal || navegando;
    m_cierra->setVisible(conCerrar);
    m_cierra->move(cerrar, 0);
    m_cancela->move(conCerrar ? cerrar - Paso : cerrar, 0);
    m_acepta->move(conCerrar ? cerrar - 2 * Paso : cerrar - Paso, 0);
}
