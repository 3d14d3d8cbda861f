#pragma once
// "Wer übt?" at start: with more than one learner the child picks its name from the query
// dialog's large buttons; with one, that one practises.
void ChooseLearner();
