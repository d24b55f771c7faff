#include "settlements/couriers/validation/FechasLiqRep.h"

#include "framework/forms/ListaConTodos.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

FechasLiqRep CreaFechasLiqRep(QWidget* padre, const QString& textoInicio, const QString& textoFin)
{
    FechasLiqRep f;
    f.grupo = new QGroupBox(u" &Rango de fechas de liquidación"_s, padre);
    f.grupo->setObjectName(u"gbFechas"_s);
    auto* formulario = new QFormLayout(f.grupo);
    f.inicio = new widgets::DateEdit(f.grupo);
    f.inicio->setObjectName(u"cdeFecInicio"_s);
    f.inicio->setProperty("Tag", 4);
    f.fin = new widgets::DateEdit(f.grupo);
    f.fin->setObjectName(u"cdeFecFin"_s);
    f.fin->setProperty("Tag", 4);
    formulario->addRow(textoInicio, f.inicio);
    formulario->addRow(textoFin, f.fin);
    return f;
}

void AyudasFechasListas(TfFormBase& form, const FechasLiqRep& fechas, std::initializer_list<const ListaConTodos*> listas)
{
    const QString moverse = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    for (widgets::DateEdit* fecha : {fechas.inicio, fechas.fin})
        form.setAyudaTeclado(fecha, u"[F3] Buscar fecha, "_s + moverse);
    for (const ListaConTodos* lista : listas) {
        form.setAyudaTeclado(lista->todos, u"[Espacio] Marcar/Desmarcar, "_s + moverse);
        form.setAyudaTeclado(lista->lista, u"[Espacio] Marcar/Desmarcar, "_s + moverse);
    }
}

bool DerechoEscrituraLiqRep(const TfFormBase& form)
{
    return form.TienePerfil() && form.DerechoPerfil() == u"LE";
}
