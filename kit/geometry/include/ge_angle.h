#pragma once
// Angle reduction in closed form: constant time for any finite angle, however large (adding or
// subtracting whole turns in a loop never ends on angles like 1e18, whose spacing exceeds a turn).

// The angle reduced into [0, 2*pi) with an exact remainder; a non-finite angle gives 0.
double odGeReducedAngle(double angle);

// The counter-clockwise sweep from start to end, in (0, 2*pi]: angles that reduce to the same
// direction give a whole turn. 0 when either angle is not finite.
double odGeSweepAngle(double start, double end);
