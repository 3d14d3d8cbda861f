#pragma once
// The two hands of the finger trainer, drawn as outlines with the current pen. Their fingertips
// lie on the home-row circles of the fingertip table, the thumbs on the blank's circle.

void DrawHands();
