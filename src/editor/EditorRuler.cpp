/*
 * Sets the ruler up as a plain child widget of its parent.
 */
#include "EditorRuler.h"

EditorRuler::EditorRuler(QWidget* parent) : QWidget(parent) {}

void EditorRuler::ShowIndents(double, double, double) {}
