#pragma once

#include <QtCore/QString>

class QGroupBox;
class QWidget;

namespace widgets {
class DateEdit;
}

// The group " &Rango de fechas de liquidación" of the validation windows: two date boxes of those
// captions and component names, each its label's buddy.
struct FechasLiqRep {
    QGroupBox* grupo = nullptr;
    widgets::DateEdit* inicio = nullptr;
    widgets::DateEdit* fin = nullptr;
};
FechasLiqRep CreaFechasLiqRep(QWidget* padre, const QString& textoInicio, const QString& textoFin);

// The key helps of the validation windows' dates and check lists.
class TfFormBase;
struct ListaConTodos;
void AyudasFechasListas(TfFormBase& form, const FechasLiqRep& fechas, std::initializer_list<const ListaConTodos*> listas);

// Whether the window writes: its profile row gives it "LE" (which the base finds only on the
// current database).
bool DerechoEscrituraLiqRep(const TfFormBase& form);
