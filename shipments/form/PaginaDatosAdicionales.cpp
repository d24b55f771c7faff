/*
 * Builds the additional data page entirely in its constructor: four free text fields, a check box
 * and a contact person, each linked to its column through EnlacesEnvio. Each free field also gets
 * a twin editor beside it, linked to the same column name.
 */
#include "shipments/form/PaginaDatosAdicionales.h"

#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/EnlacesEnvio.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace envios {

PaginaDatosAdicionales::PaginaDatosAdicionales(ContextoPagina<EnvioMostrado>& contexto, EnlacesEnvio& enlaces, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"Datos adicionales"_s, contexto, padre)
{
    m_pos = new QWidget(this);
    m_pos->setObjectName(nombreSistema(Panel));
    auto* adic = new QVBoxLayout(this);
    adic->addWidget(m_pos);
    auto* fa = new QFormLayout(m_pos);
    for (int i = 1; i <= 4; ++i) {
        auto* e = new widgets::TextEdit(m_pos);
        e->setObjectName(u"cdbeCampo%1"_s.arg(i));
        // The loop number forms every name: for i = 2, cdbeCampo2 edits V_CAMPO_2 and its label is
        // lbCampo2.
        enlaces.Enlaza(e, u"V_CAMPO_%1"_s.arg(i));
        auto* l = new QLabel(u"Campo %1"_s.arg(i), m_pos);
        l->setObjectName(u"lbCampo%1"_s.arg(i));
        m_etiquetas.append(l);
        m_campos.append(e);
        // The extra destination's free field beside it.
        widgets::Editor* doble = nullptr;
        // The twin is kept under both base types because Gemelo takes it as a widget and as an
        // editor.
        QWidget* dobleWidget = nullptr;
        // Twins 1 to 3 are single-line editors; the fourth is a memo limited to 60 pixels high.
        if (i < 4) {
            auto* t = new widgets::TextEdit(m_pos);
            doble = t;
            dobleWidget = t;
        } else {
            auto* m = new widgets::Memo(m_pos);
            m->setMaximumHeight(60);
            doble = m;
            dobleWidget = m;
        }
        enlaces.Gemelo(e, dobleWidget, doble, u"V_CAMPO_%1"_s.arg(i));
        if (i == 4)
            dobleWidget->setObjectName(u"mdbCampo4Destinos"_s);
        auto* par = new QHBoxLayout;
        par->setContentsMargins(0, 0, 0, 0);
        par->addWidget(e);
        par->addWidget(dobleWidget);
        fa->addRow(l, par);
    }
    auto* campo5 = new widgets::CheckBox(u"Campo 5"_s, m_pos);
    campo5->setObjectName(nombreSistema(Campo5));
    enlaces.Enlaza(campo5, u"B_CAMPO_5"_s);
    // The check box carries its own caption, so the row's label stays empty.
    fa->addRow(QString(), campo5);
    m_campo5 = campo5;
    auto* contacto = new widgets::TextEdit(m_pos);
    contacto->setObjectName(u"cdbePersContacto"_s);
    enlaces.Enlaza(contacto, u"V_PERS_CONTACTO"_s);
    fa->addRow(u"Persona de contacto"_s, contacto);
    // The stretch takes the spare height and keeps the fields at the top.
    adic->addStretch(1);
}

} // namespace envios
